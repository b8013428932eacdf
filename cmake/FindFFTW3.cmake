# FindFFTW3: locates an installed FFTW 3 library of double precision (libfftw3) and its header.
#
# Asks pkg-config for the module fftw3 first, then looks for the library fftw3 and the header
# fftw3.h in the usual directories. Set FFTW3_LIBRARY and FFTW3_INCLUDE_DIR to use another build.
#
# Result: FFTW3_FOUND, FFTW3_LIBRARY, FFTW3_INCLUDE_DIR, and the imported target FFTW3::fftw3.

find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(PC_FFTW3 QUIET fftw3)
endif()

find_library(FFTW3_LIBRARY
  NAMES fftw3 libfftw3-3
  HINTS ${PC_FFTW3_LIBRARY_DIRS}
  DOC "FFTW 3 library of double precision")
find_path(FFTW3_INCLUDE_DIR
  NAMES fftw3.h
  HINTS ${PC_FFTW3_INCLUDE_DIRS}
  DOC "Folder of fftw3.h")
mark_as_advanced(FFTW3_LIBRARY FFTW3_INCLUDE_DIR)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(FFTW3
  REQUIRED_VARS FFTW3_LIBRARY FFTW3_INCLUDE_DIR
  FAIL_MESSAGE "FFTW 3 (double precision) not found: install the Debian package libfftw3-dev, or point -DFFTW3_LIBRARY=... and -DFFTW3_INCLUDE_DIR=... at an FFTW build")

if(FFTW3_FOUND AND NOT TARGET FFTW3::fftw3)
  add_library(FFTW3::fftw3 UNKNOWN IMPORTED)
  set_target_properties(FFTW3::fftw3 PROPERTIES
    IMPORTED_LOCATION "${FFTW3_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${FFTW3_INCLUDE_DIR}")
endif()
