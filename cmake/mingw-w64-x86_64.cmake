# Cross-compiling the project for 64-bit Windows (cmake/mingw-w64-x86_64-compilers.cmake).
# WV_WINDOWS_DEPS, the ';'-separated install folders of scripts/windows-deps, makes the whole
# program: its libraries are searched there, and everything links to their DLLs, the Qt DLLs
# among them, with the one C++ runtime DLL they share. Without it only what needs neither Qt
# nor libpq builds, linked statically, so a test or the tool runs from its folder alone.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64-compilers.cmake)

list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES WV_WINDOWS_DEPS)
set(ZLIB_USE_STATIC_LIBS ON)
if(WV_WINDOWS_DEPS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${WV_WINDOWS_DEPS})
else()
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
endif()

# CTest and GoogleTest's discovery start the programs through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)
