# One static library per module, its sources picked up by glob so a new component is a new file pair
# and nothing else. Keeping the libraries apart means a half-finished module does not stop the
# others from building and testing.
#
# Each module has its own include root: a folder of the build tree holding a link to the module's
# own source folders and nothing else. Includes are written from src/ ("platform/core/App.h"), and a
# module sees the headers of the modules it links (their roots come along with them) and no others,
# so including a header of a module it does not link fails to compile.
function(fh_include_root target)
  set(root "${CMAKE_BINARY_DIR}/include/${target}")
  foreach(dir IN LISTS ARGN)
    if(IS_DIRECTORY "${CMAKE_SOURCE_DIR}/src/${dir}" AND NOT IS_SYMLINK "${root}/${dir}")
      get_filename_component(parent "${root}/${dir}" DIRECTORY)
      file(MAKE_DIRECTORY "${parent}")
      file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${dir}" "${root}/${dir}" SYMBOLIC)
    endif()
  endforeach()
  set(FH_INCLUDE_ROOT "${root}" PARENT_SCOPE)
endfunction()

# A file `Name.web.cpp` is the browser's form of `Name.cpp` beside it: the browser build compiles it in
# the other's place, every other build leaves it out.
function(fh_module target)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  fh_include_root(${target} ${ARG_DIRS})
  set(root "${FH_INCLUDE_ROOT}")
  set(srcs "")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE s CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp")
    list(APPEND srcs ${s})
  endforeach()
  set(web_srcs ${srcs})
  list(FILTER web_srcs INCLUDE REGEX "\\.web\\.cpp$")
  list(FILTER srcs EXCLUDE REGEX "\\.web\\.cpp$")
  if(FH_WEB)
    foreach(w IN LISTS web_srcs)
      string(REGEX REPLACE "\\.web\\.cpp$" ".cpp" desktop "${w}")
      list(REMOVE_ITEM srcs "${desktop}")
      list(APPEND srcs "${w}")
    endforeach()
  endif()
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC "${root}")
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE fh_warnings)
  else()
    # Headers only.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${root}")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# One test executable per folder under tests/, linked with the modules it names.
function(fh_tests name dir)
  cmake_parse_arguments(ARG "" "LOCK" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} fh_testsupport fh_warnings GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE FH_CONTENT_DIR="${FH_CONTENT_DIR}"
                             FH_TEST_DIR="${CMAKE_SOURCE_DIR}/tests" FH_BINARY="$<TARGET_FILE:foresthunt>")
  # LOCK names a resource the cases must not share at once (a display): ctest runs them one at a time.
  set(props TIMEOUT 600)
  if(ARG_LOCK)
    list(APPEND props RESOURCE_LOCK ${ARG_LOCK})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30 PROPERTIES ${props})
endfunction()
