# One folder, one target. A target is made of every .cpp file in its folder and in the subfolders
# that have no CMakeLists.txt of their own.

find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(GTest REQUIRED)
include(GoogleTest)

set(KIVRA_LAN ${PROJECT_SOURCE_DIR}/scripts/lan)

# Builds the tests that are run under ThreadSanitizer.
add_custom_target(thread_tests)

function(_kivra_sources out)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp)
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CMakeLists.txt)
  list(REMOVE_ITEM nested CMakeLists.txt)
  foreach(listfile IN LISTS nested)
    cmake_path(GET listfile PARENT_PATH folder)
    list(FILTER sources EXCLUDE REGEX "^${folder}/")
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

function(_kivra_configure target pch)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${target} PRIVATE ${KIVRA_WARNINGS})
  target_link_libraries(${target} PRIVATE pch_${pch})
  target_precompile_headers(${target} REUSE_FROM pch_${pch})
endfunction()

# kivra_add_folders()
# Adds every direct subfolder that has a CMakeLists.txt.
function(kivra_add_folders)
  file(GLOB listfiles CONFIGURE_DEPENDS */CMakeLists.txt)
  foreach(listfile IN LISTS listfiles)
    cmake_path(GET listfile PARENT_PATH folder)
    add_subdirectory(${folder})
  endforeach()
endfunction()

# kivra_library(<target> [PCH <name>] [PUBLIC <dependency>...] [PRIVATE <dependency>...])
# PCH names one of the precompiled headers of cmake/pch; the default is "base".
function(kivra_library target)
  cmake_parse_arguments(arg "" PCH "PUBLIC;PRIVATE" PCH base ${ARGN})
  _kivra_sources(sources)
  add_library(${target} STATIC ${sources})
  _kivra_configure(${target} ${arg_PCH})
  target_link_libraries(${target} PUBLIC fmt::fmt glm::glm ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
endfunction()

# kivra_executable(<target> [PCH <name>] [LINK <dependency>...])
function(kivra_executable target)
  cmake_parse_arguments(arg "" PCH LINK PCH base ${ARGN})
  _kivra_sources(sources)
  add_executable(${target} ${sources})
  _kivra_configure(${target} ${arg_PCH})
  target_link_libraries(${target} PRIVATE ${arg_LINK})
endfunction()

# kivra_test_library(<target> [PCH <name>] [PUBLIC <dependency>...])
# Fixtures and stand-in peers that several test programs share; included by their path below tests/.
function(kivra_test_library target)
  kivra_library(${target} PCH test ${ARGN})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PUBLIC GTest::gmock)
endfunction()

# kivra_test(<target> [THREADS] [PCH <name>] [LINK <dependency>...])
# Every test case runs in a process and on a private LAN of its own. THREADS also runs the program
# under ThreadSanitizer, so it must not call gRPC, which is not instrumented.
function(kivra_test target)
  cmake_parse_arguments(arg THREADS "" "" ${ARGN})
  kivra_executable(${target} PCH test ${arg_UNPARSED_ARGUMENTS})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE GTest::gmock_main)
  set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR ${KIVRA_LAN}
                                             RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
  set(label unit)
  if(arg_THREADS)
    set(label threads)
    add_dependencies(thread_tests ${target})
  endif()
  gtest_discover_tests(${target} TEST_PREFIX ${target}. NO_PRETTY_VALUES DISCOVERY_TIMEOUT 120
                       PROPERTIES TIMEOUT 180 LABELS ${label})
endfunction()

# kivra_benchmark(<target> [PCH <name>] [LINK <dependency>...])
function(kivra_benchmark target)
  kivra_executable(${target} ${ARGN})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(${target} PRIVATE benchmark::benchmark_main)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench/bin)
endfunction()
