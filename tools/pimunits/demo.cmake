# A tour of pimunits: every family of units shown and read back, the catalogue,
# standard input with a bad line, and the regional format. Each command line is
# printed as a shell would take it, followed by what the tool wrote.
#   cmake -D PIMUNITS=<path of pimunits> -D WORK_DIR=<scratch directory> [-D EMULATOR=<runner>] -P demo.cmake
# EMULATOR runs a cross-built tool (wine for the Windows build).
# A command fails the tour when its exit status is not the one expected: 0, or
# the STATUS given (1 where a text is invalid on purpose).
cmake_minimum_required(VERSION 3.25)

if(NOT PIMUNITS OR NOT WORK_DIR)
  message(FATAL_ERROR "demo.cmake needs -D PIMUNITS=... and -D WORK_DIR=...")
endif()
file(MAKE_DIRECTORY "${WORK_DIR}")

# One argument as a POSIX shell reads it back.
function(shell_quote out argument)
  if(argument MATCHES "^[A-Za-z0-9_./:=,+-]+$")
    set(quoted "${argument}")
  elseif(NOT argument MATCHES "'")
    set(quoted "'${argument}'")
  else()
    string(REPLACE "\\" "\\\\" quoted "${argument}")
    string(REPLACE "\"" "\\\"" quoted "${quoted}")
    string(REPLACE "$" "\\$" quoted "${quoted}")
    string(REPLACE "`" "\\`" quoted "${quoted}")
    set(quoted "\"${quoted}\"")
  endif()
  set(${out} "${quoted}" PARENT_SCOPE)
endfunction()

set(demo_count 0)

# demo([LOCALE name] [STATUS status] [LINES line...] ARGS argument...): runs
# the tool with the arguments, the lines on standard input, and LC_ALL set to
# the locale.
function(demo)
  cmake_parse_arguments(PARSE_ARGV 0 DEMO "" "LOCALE;STATUS" "LINES;ARGS")
  if(NOT DEFINED DEMO_STATUS)
    set(DEMO_STATUS 0)
  endif()
  math(EXPR number "${demo_count} + 1")
  set(demo_count ${number} PARENT_SCOPE)

  set(shown "")
  foreach(argument IN LISTS DEMO_ARGS)
    shell_quote(quoted "${argument}")
    string(APPEND shown " ${quoted}")
  endforeach()
  set(prefix "")
  set(input "")
  if(DEFINED DEMO_LINES)
    set(prefix "printf '%s\\n'")
    foreach(line IN LISTS DEMO_LINES)
      shell_quote(quoted "${line}")
      string(APPEND prefix " ${quoted}")
      string(APPEND input "${line}\n")
    endforeach()
    string(APPEND prefix " | ")
  endif()
  set(environment "")
  set(launcher "")
  if(DEMO_LOCALE)
    set(environment "LC_ALL=${DEMO_LOCALE} ")
    set(launcher "${CMAKE_COMMAND}" -E env "LC_ALL=${DEMO_LOCALE}")
  endif()
  set(input_file "${WORK_DIR}/input-${number}.txt")
  file(WRITE "${input_file}" "${input}")

  execute_process(
    COMMAND ${launcher} ${EMULATOR} "${PIMUNITS}" ${DEMO_ARGS}
    INPUT_FILE "${input_file}"
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    RESULT_VARIABLE status)
  set(report "$ ${prefix}${environment}pimunits${shown}\n${output}${errors}")
  if(NOT status EQUAL 0)
    string(APPEND report "[exit status ${status}]\n")
  endif()
  message(NOTICE "${report}")
  if(NOT status STREQUAL DEMO_STATUS)
    message(FATAL_ERROR "pimunits ended with ${status} instead of ${DEMO_STATUS}")
  endif()
endfunction()

function(section title)
  message(NOTICE "==== ${title} ====\n")
endfunction()

section("The catalogue: what the factory gives for each quantity and representation")
demo(ARGS list)

section("Metric lengths, areas and volumes")
demo(ARGS show length 1234.5)
demo(ARGS show length --unit m --with-units 1234.5)
demo(ARGS read length --unit m 1.25)
demo(ARGS show area --unit m2 --with-units 2500000)
demo(ARGS read volume --unit l 1.5)

section("Metric lengths with fractions")
demo(ARGS show length:metric-fraction --precision 8 12.375)
demo(ARGS read length:metric-fraction "12 3/8")

section("Feet and decimal inches")
demo(ARGS show length:decimal-inch 1676.4)
demo(ARGS read length:decimal-inch "5'-6.5\"")

section("Feet, inches and fractions of an inch")
demo(ARGS show length:fractional-inch 1689.1 1536.7)
demo(ARGS show length:fractional-inch --precision 16 --hide-zero-feet 7.62)
demo(ARGS show length:fractional-inch --markup --fraction stacked --markup-value 0.7 --feet-inch-hyphen
          --inch-mark 1035.05)
demo(ARGS read length:fractional-inch "5' 6 1/2\"")
demo(ARGS read length:fractional-inch --feet 5)

section("Angles: degrees, gon, radians, degrees-minutes-seconds")
demo(ARGS show angle 370)
demo(ARGS read angle "12°30'")
demo(ARGS show angle:gon 90)
demo(ARGS read angle:gon 100)
demo(ARGS show angle:radian 180)
demo(ARGS read angle:radian 3.141592653589793)
demo(ARGS show angle:dms --precision 3600 12.5125)
demo(ARGS read angle:dms "12°30'45\"")

section("Weights")
demo(ARGS show weight --unit kg --with-units 2500)
demo(ARGS read weight --unit kg 2.5)
demo(ARGS show weight:lb-oz 2358.7)
demo(ARGS read weight:lb-oz "5 lb 3 oz")

section("Forces, moments and stresses")
demo(ARGS show force --unit N --with-units 2.5)
demo(ARGS read force --unit N 2500)
demo(ARGS show moment --unit kNm --with-units 12.5)
demo(ARGS read moment --unit Nm 1500)
demo(ARGS show stress --unit MPa --with-units 250)
demo(ARGS read stress --unit MPa 355)

section("Checking texts, and a column from standard input with a bad line")
demo(STATUS 1 ARGS check length:fractional-inch "5'-6 1/2\"" "6\"5'")
demo(STATUS 1 LINES 1.5 abc 2.25 ARGS read length --unit m)

section("The user's regional number format")
demo(LOCALE de_DE.UTF-8 ARGS show length --regional on 1234.5)
demo(LOCALE de_DE.UTF-8 ARGS read length --regional on "1.234,5")
