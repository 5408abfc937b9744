# Language level, warnings, sanitizers and build speed. Every target gets the same flags, which is
# what lets them share precompiled headers.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

add_compile_options(-pthread)
add_link_options(-pthread)

# Designated initialisers that leave members at their defaults are how options are passed here.
set(KIVRA_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
                   -Wno-missing-field-initializers -Werror)

if(KIVRA_SANITIZE)
  add_compile_options(-fsanitize=${KIVRA_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${KIVRA_SANITIZE})
endif()

find_program(KIVRA_CCACHE ccache)
if(KIVRA_CCACHE)
  # Paths are hashed relative to the checkout, so that all checkouts of a machine share one cache.
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_PCH_EXTSUM=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${KIVRA_CCACHE})
endif()

# GCC never writes the same precompiled header twice, and the largest is 400 MB, so it makes a poor cache
# key. This flag lists the headers inside it among each object's dependencies, which ccache hashes instead.
if(CMAKE_CXX_COMPILER_ID STREQUAL GNU)
  add_compile_options(-fpch-deps)
else()
  # CMake would name the header's source as well, by an absolute path that no other checkout has.
  set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -Xclang -include-pch -Xclang <PCH_FILE>)
endif()

find_program(KIVRA_MOLD mold)
if(KIVRA_MOLD)
  add_link_options(-fuse-ld=mold)
endif()
