# Cross build for the seat's processor with Debian's aarch64 cross compiler.
# The target's libraries (expat, GoogleTest, GLES, libpng, FreeType) come
# from Debian's arm64 multiarch packages: headers under /usr/include, the
# libraries under /usr/lib/aarch64-linux-gnu. scripts/install-deps installs
# them.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# pkg-config must answer for the target, not for the build machine.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)

# Test programs, including GoogleTest's discovery at build time, run under
# user-mode qemu on the arm64 multiarch runtime (its loader, C and C++
# libraries). The cross toolchain's own runtime under /usr/aarch64-linux-gnu
# is not used: its loader would pick up the multiarch C library of another
# release, and threads hang with the two mixed.
find_program(TINTPOOL_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TINTPOOL_QEMU_AARCH64} -L /)
