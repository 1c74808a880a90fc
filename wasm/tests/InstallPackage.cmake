# The tests' project, as a host's: the tests' own dependencies from their lock
# file (npm ci), the package from its tarball, and the tests beside them, so that
# 'pimunits' resolves to the installed package as in a host.
#   cmake -D NPM=npm -D TARBALL=pimunits-0.2.0.tgz -D TESTS=wasm/tests -D PROJECT_DIR=<scratch> -P InstallPackage.cmake
file(REMOVE_RECURSE ${PROJECT_DIR})
file(MAKE_DIRECTORY ${PROJECT_DIR})
file(GLOB files ${TESTS}/package.json ${TESTS}/package-lock.json ${TESTS}/tsconfig.json ${TESTS}/*.mjs
     ${TESTS}/*.ts ${TESTS}/*.cts)
file(COPY ${files} DESTINATION ${PROJECT_DIR})
execute_process(COMMAND ${NPM} ci --no-audit --no-fund
  WORKING_DIRECTORY ${PROJECT_DIR} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${NPM} install --no-save --offline --no-audit --no-fund ${TARBALL}
  WORKING_DIRECTORY ${PROJECT_DIR} COMMAND_ERROR_IS_FATAL ANY)
