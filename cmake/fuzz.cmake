# With GRIDLARK_FUZZ (the `fuzz` preset) the code that reads outside input reports its coverage to libFuzzer. The rest
# does not: counting every branch of the engine would only slow the search down and distract it.
option(GRIDLARK_FUZZ "Build gridlark-fuzz" OFF)
if(GRIDLARK_FUZZ)
  foreach(folder backend src/platform/content src/framework/backend src/framework/content src/framework/privacy
                 src/gameplay/board src/gameplay/elements src/gameplay/vehicles)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    set_source_files_properties(${sources} PROPERTIES COMPILE_OPTIONS
                                -fsanitize-coverage=inline-8bit-counters,pc-table,trace-cmp)
  endforeach()
endif()
