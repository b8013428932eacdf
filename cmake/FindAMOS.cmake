# FindAMOS: locates an installed AMOS library (Bessel functions of complex argument) that
# exports the single-precision routine cbesj_ with the gfortran calling convention.
#
# Looks for, in this order:
#   - a library named amos (libamos.so / libamos.a) in the usual library directories;
#   - liboctave, which carries AMOS, in the versioned folders <prefix>/lib/<multiarch>/octave/<v>
#     and <prefix>/lib/octave/<v> of the system prefixes (the newest version first).
# Set AMOS_LIBRARY (a full path) to use another build, e.g. -DAMOS_LIBRARY=$HOME/amos/libamos.a.
# A static AMOS archive also needs the Fortran run time: add it with AMOS_EXTRA_LIBRARIES
# (e.g. -DAMOS_EXTRA_LIBRARIES=gfortran).
#
# Result: AMOS_FOUND, AMOS_LIBRARY, and the imported target AMOS::amos.

set(_amos_dirs)
foreach(_prefix IN LISTS CMAKE_SYSTEM_PREFIX_PATH CMAKE_PREFIX_PATH)
  file(GLOB _amos_found LIST_DIRECTORIES true
       "${_prefix}/lib/${CMAKE_LIBRARY_ARCHITECTURE}/octave/*"
       "${_prefix}/lib/octave/*"
       "${_prefix}/lib64/octave/*")
  foreach(_dir IN LISTS _amos_found)
    if(IS_DIRECTORY "${_dir}")
      list(APPEND _amos_dirs "${_dir}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES _amos_dirs)
list(SORT _amos_dirs COMPARE NATURAL ORDER DESCENDING)

find_library(AMOS_LIBRARY
  NAMES amos octave
  HINTS ${_amos_dirs}
  DOC "Library that provides the AMOS routine cbesj_ (libamos or liboctave)")
set(AMOS_EXTRA_LIBRARIES "" CACHE STRING "Further libraries an AMOS archive needs (e.g. gfortran)")
mark_as_advanced(AMOS_LIBRARY AMOS_EXTRA_LIBRARIES)

# The library must really provide cbesj_: link a call to it once per library chosen. The probe
# supplies r1mach_ as lambdalim does (lambdalim/amos.h), so that an AMOS archive built without its
# own R1MACH links here as it links into the tool.
if(NOT "${AMOS_LIBRARY};${AMOS_EXTRA_LIBRARIES}" STREQUAL "${_AMOS_CHECKED}")
  unset(AMOS_HAS_CBESJ CACHE)
endif()
if(AMOS_LIBRARY AND NOT DEFINED AMOS_HAS_CBESJ)
  include(CheckCXXSourceCompiles)
  include(CMakePushCheckState)
  cmake_push_check_state(RESET)
  set(CMAKE_REQUIRED_LIBRARIES ${AMOS_LIBRARY} ${AMOS_EXTRA_LIBRARIES})
  set(CMAKE_REQUIRED_QUIET ${AMOS_FIND_QUIETLY})
  check_cxx_source_compiles([[
    extern "C" void cbesj_(const float*, const float*, const int*, const int*, float*, int*, int*);
    extern "C" float r1mach_(const int*) { return 1.0f; }
    int main() {
      float z[2] = {1.0f, 0.0f}, cy[2];
      float fnu = 0.0f;
      int kode = 2, n = 1, nz, ierr;
      cbesj_(z, &fnu, &kode, &n, cy, &nz, &ierr);
      return ierr;
    }]] AMOS_HAS_CBESJ)
  cmake_pop_check_state()
  set(_AMOS_CHECKED "${AMOS_LIBRARY};${AMOS_EXTRA_LIBRARIES}" CACHE INTERNAL "")
endif()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(AMOS
  REQUIRED_VARS AMOS_LIBRARY AMOS_HAS_CBESJ
  FAIL_MESSAGE "AMOS (cbesj_) not found: install the Debian package octave, or point -DAMOS_LIBRARY=... at an AMOS build")

if(AMOS_FOUND AND NOT TARGET AMOS::amos)
  add_library(AMOS::amos UNKNOWN IMPORTED)
  set_target_properties(AMOS::amos PROPERTIES IMPORTED_LOCATION "${AMOS_LIBRARY}")
  if(AMOS_EXTRA_LIBRARIES)
    set_target_properties(AMOS::amos PROPERTIES INTERFACE_LINK_LIBRARIES "${AMOS_EXTRA_LIBRARIES}")
  endif()
endif()
