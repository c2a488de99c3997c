# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the POSIX-threads variant, whose
# libstdc++ has std::thread and std::mutex). Programs are linked statically, so a test or the
# tool runs from its folder without the compiler's DLLs beside it; they run here under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(WV_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${WV_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${WV_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${WV_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${WV_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(ZLIB_USE_STATIC_LIBS ON)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# CTest and GoogleTest's discovery start the programs through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)
