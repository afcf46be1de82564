# Cross-builds for 64-bit Arm Linux with Debian's aarch64-linux-gnu compiler against the arm64
# multiarch packages (dpkg --add-architecture arm64; scripts/setup.sh with BRISVANE_CROSS=1).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The arm64 libraries live beside the native ones under /usr, not in a separate sysroot, so the
# search stays on / and the library architecture above picks the arm64 directories. Programs found
# at configure time (the code generators, pkg-config) are the build machine's.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# pkg-config: only the arm64 .pc files, never the native ones.
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for arm64")
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
unset(ENV{PKG_CONFIG_PATH})

# Test discovery and ctest run the aarch64 programs under qemu's user-mode emulator. The static
# build, so that the emulator loads nothing itself: a dynamically linked one adds its own
# libraries to what a test sees with LD_DEBUG. The loader and the C library must come from one
# build: both are libc6:arm64's at their usual paths, so the emulator looks at / ("-L
# /usr/aarch64-linux-gnu" would pair the cross compiler's loader with the multiarch C library, and
# threads then hang in pthread_create).
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(BRISVANE_QEMU_AARCH64 NAMES qemu-aarch64-static)
  if(BRISVANE_QEMU_AARCH64)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${BRISVANE_QEMU_AARCH64};-L;/")
  endif()
endif()
