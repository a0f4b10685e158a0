# How every library and program of the project is compiled.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_DEPEND=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# Fused multiply-add is off so that a seed gives the same game on every processor.
# The standard library's own stable_sort calls a function that it marks as deprecated.
add_compile_options(-Wno-deprecated-declarations)
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -fPIE -ffp-contract=off
                    "SHELL:-Xclang -fno-pch-timestamp")
add_compile_definitions(GLM_FORCE_LEFT_HANDED GLM_FORCE_CTOR_INIT GLM_ENABLE_EXPERIMENTAL
                        GRIDLARK_VERSION="${PROJECT_VERSION}")

add_library(gridlark_pch OBJECT cmake/pch.cpp)
target_precompile_headers(gridlark_pch PRIVATE cmake/pch.h)
target_link_libraries(gridlark_pch PRIVATE fmt::fmt nlohmann_json::nlohmann_json)

function(lark_configure target)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC fmt::fmt nlohmann_json::nlohmann_json Threads::Threads ${ARGN})
  target_precompile_headers(${target} REUSE_FROM gridlark_pch)
endfunction()

# lark_library(name folders libraries...): gridlark_<name>, from every source under the folders (one, or a list) but
# their main.cpp.
function(lark_library name folders)
  set(sources)
  foreach(folder IN LISTS folders)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(REMOVE_ITEM found ${PROJECT_SOURCE_DIR}/${folder}/main.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_library(gridlark_${name} STATIC ${sources})
  lark_configure(gridlark_${name} ${ARGN})
endfunction()

# lark_program(name sources libraries...)
function(lark_program name sources)
  add_executable(${name} ${sources})
  lark_configure(${name} ${ARGN})
endfunction()
