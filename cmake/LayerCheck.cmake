# kinweave_layer_check(SRC): checks the includes of SRC against the layers when CMake
# configures, and again at build time whenever a file of SRC changes (target
# kinweave_layer_check, which the bottom library depends on).
function(kinweave_layer_check src)
  set(script ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${src} -P ${script} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "The include check failed (see above).")
  endif()
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${src}/*.h ${src}/*.cpp)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/layer_check.stamp)
  add_custom_command(OUTPUT ${stamp}
                     COMMAND ${CMAKE_COMMAND} -DSRC=${src} -DSTAMP=${stamp} -P ${script}
                     DEPENDS ${files} ${script}
                     COMMENT "Checking that includes follow the layers")
  add_custom_target(kinweave_layer_check DEPENDS ${stamp})
endfunction()
