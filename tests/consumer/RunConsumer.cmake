# Installs the built library into a scratch prefix, then configures, builds and
# runs the consumer project against that prefix only. The consumer runs the
# host example of the README too: its first C++ block, the #include lines at
# the top of a source file and the rest as the body of readmeExample().
file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}" --config "${BUILD_TYPE}"
                RESULT_VARIABLE result)
if(result)
  message(FATAL_ERROR "install failed")
endif()
if(EXISTS "${prefix}/include/TorString.h" OR NOT EXISTS "${prefix}/include/PimUnitsTransform/TorString.h")
  message(FATAL_ERROR "the headers belong in include/PimUnitsTransform/, not in include/")
endif()

file(READ "${README}" readme)
string(FIND "${readme}" "```cpp\n" start)
if(start EQUAL -1)
  message(FATAL_ERROR "no C++ example in ${README}")
endif()
math(EXPR start "${start} + 7")
string(SUBSTRING "${readme}" ${start} -1 example)
string(FIND "${example}" "```" end)
string(SUBSTRING "${example}" 0 ${end} example)
# Plain strings, never lists: the code holds ";".
string(REGEX MATCHALL "#include[^\n]*\n" include_lines "${example}")
string(REPLACE ";" "" includes "${include_lines}")
string(REGEX REPLACE "#include[^\n]*\n" "" body "${example}")
file(WRITE "${WORK_DIR}/ReadmeExample.cpp"
     "// The host example of the README, as a host compiles it.\n${includes}\nvoid readmeExample() {\n${body}}\n")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${WORK_DIR}/build"
                        -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
                        -DCMAKE_BUILD_TYPE=${BUILD_TYPE} -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
                        "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" -DREADME_EXAMPLE=${WORK_DIR}/ReadmeExample.cpp
                RESULT_VARIABLE result)
if(result)
  message(FATAL_ERROR "configuring the consumer failed")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${WORK_DIR}/build" RESULT_VARIABLE result)
if(result)
  message(FATAL_ERROR "building the consumer failed")
endif()
execute_process(COMMAND "${WORK_DIR}/build/consumer" RESULT_VARIABLE result)
if(result)
  message(FATAL_ERROR "the consumer failed")
endif()
