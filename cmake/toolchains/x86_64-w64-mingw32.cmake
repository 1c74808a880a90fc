# Cross-builds for 64-bit Windows with the mingw-w64 compilers of the posix
# thread model (the win32 model lacks std::mutex, which GoogleTest needs), and
# runs the built programs under wine. Executables and the DLL link the C and
# C++ runtimes statically, so a program needs nothing but this library's DLL.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PIMUNITSTRANSFORM_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PIMUNITSTRANSFORM_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PIMUNITSTRANSFORM_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${PIMUNITSTRANSFORM_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${PIMUNITSTRANSFORM_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# Debian installs the 64-bit loader outside PATH.
find_program(PIMUNITSTRANSFORM_WINE NAMES wine64 wine PATHS /usr/lib/wine /usr/lib64/wine NO_CMAKE_FIND_ROOT_PATH)
if(PIMUNITSTRANSFORM_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PIMUNITSTRANSFORM_WINE})
  # Without its preloader (Debian ships none), wine loses the race for the
  # fixed address of the shared user data now and then when the address space
  # is randomized: a few starts in ten thousand end at once with status 1 and
  # no output ("failed to map the shared user data"). With the layout fixed,
  # every start finds the same free addresses. Where the personality cannot be
  # changed (some container profiles), wine runs as it is.
  find_program(PIMUNITSTRANSFORM_SETARCH NAMES setarch NO_CMAKE_FIND_ROOT_PATH)
  if(PIMUNITSTRANSFORM_SETARCH)
    execute_process(COMMAND ${PIMUNITSTRANSFORM_SETARCH} x86_64 -R true
      RESULT_VARIABLE PIMUNITSTRANSFORM_SETARCH_STATUS OUTPUT_QUIET ERROR_QUIET)
    if(PIMUNITSTRANSFORM_SETARCH_STATUS EQUAL 0)
      set(CMAKE_CROSSCOMPILING_EMULATOR ${PIMUNITSTRANSFORM_SETARCH} x86_64 -R ${PIMUNITSTRANSFORM_WINE})
    endif()
  endif()
endif()
