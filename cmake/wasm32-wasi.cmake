# Cross-compiles the computing libraries and the C interface to WebAssembly
# (wasm32-wasi) with Debian's clang 14, wasm-ld and wasi-libc, libc++ and
# compiler-rt for that target (scripts/deps.sh installs them):
#   cmake --preset wasm && cmake --build --preset wasm
# The top-level CMakeLists.txt builds only what needs nothing beyond the
# standard library when it sees this system.

set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_VERSION 1)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
# Platform/WASI.cmake beside this file.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})

set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
# Debian puts wasi-libc and the target's libc++ under /usr: headers in
# /usr/include/wasm32-wasi, libraries in /usr/lib/wasm32-wasi.
set(CMAKE_SYSROOT /usr)

# clang 14 cannot throw on this target; the core throws nothing.
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions")

# Headers and CMake packages (fast_float) from the sysroot; programs from
# the build machine.
set(CMAKE_FIND_ROOT_PATH /usr)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# No executable can run here: try_compile builds libraries.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
