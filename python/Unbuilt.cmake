# The Python tests' stand-in when the module could not be built: fails with the reason.
#   cmake -D REASON=... -P Unbuilt.cmake
message(FATAL_ERROR "${REASON}")
