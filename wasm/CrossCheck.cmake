# Runs the cross-check table natively and under Node and requires the two
# outputs to be identical. Without the native program (built by the test
# preset) the check is skipped, unless PIMUNITSTRANSFORM_REQUIRE_CROSSCHECK is
# set in the environment, as CI does.
#   cmake -D NATIVE=... -D WASM=... -D NODE=... -D WORK_DIR=... -P CrossCheck.cmake
if(NOT EXISTS "${NATIVE}")
  if(DEFINED ENV{PIMUNITSTRANSFORM_REQUIRE_CROSSCHECK})
    message(FATAL_ERROR "the native table program ${NATIVE} is missing: cmake --build --preset test --target pimunitstransform_crosscheck_table")
  endif()
  message("SKIP: ${NATIVE} is missing (cmake --build --preset test --target pimunitstransform_crosscheck_table)")
  cmake_language(EXIT 77)
endif()
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(COMMAND "${NATIVE}" OUTPUT_FILE "${WORK_DIR}/native.txt" RESULT_VARIABLE native_status)
execute_process(COMMAND "${NODE}" "${WASM}" OUTPUT_FILE "${WORK_DIR}/wasm.txt" RESULT_VARIABLE wasm_status)
if(NOT native_status EQUAL 0 OR NOT wasm_status EQUAL 0)
  message(FATAL_ERROR "the table programs failed: native ${native_status}, WebAssembly ${wasm_status}")
endif()
file(STRINGS "${WORK_DIR}/native.txt" native_lines)
list(LENGTH native_lines rows)
if(rows LESS 1000)
  message(FATAL_ERROR "the native table has only ${rows} rows")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK_DIR}/native.txt" "${WORK_DIR}/wasm.txt"
  RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  execute_process(COMMAND diff "${WORK_DIR}/native.txt" "${WORK_DIR}/wasm.txt" OUTPUT_VARIABLE differences)
  string(SUBSTRING "${differences}" 0 4000 differences)
  message(FATAL_ERROR "native and WebAssembly tables differ:\n${differences}")
endif()
message("${rows} rows, identical")
