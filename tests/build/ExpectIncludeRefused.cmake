# Builds each probe target and expects it to fail on the one include it plants:
#   cmake -DBUILD_DIR=DIR "-DPROBES=target=header;target=header" -P ExpectIncludeRefused.cmake
# A probe that builds, or fails for another reason, fails the test with what the compiler said.
foreach(probe IN LISTS PROBES)
  string(REPLACE "=" ";" parts "${probe}")
  list(GET parts 0 target)
  list(GET parts 1 header)
  execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BUILD_DIR}" --target "${target}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(FIND "${out}" "${header}: No such file or directory" at)
  if(result EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "${target} was to fail on its include of ${header}; the build said:\n${out}")
  endif()
  message(STATUS "${target}: ${header} is not on its include path, as it must not be")
endforeach()
