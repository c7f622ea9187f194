# SPDX-License-Identifier: GPL-3.0-or-later
# ERFA and libnova for the page, built for wasm32 from their Debian source packages as
# tools/fetch-precise-sources.sh unpacked them in ZODIQUE_PRECISE_SOURCES (erfa/, libnova/):
# each library from the source list of its own Makefile.am, with the config.h its configure
# would write for what the page uses. libnova's lunar.c is replaced by the one of
# tools/trim_elp_table.py, which holds the ELP 2000-82B terms the chart evaluates only, and its
# VSOP87 planet files by those of tools/pack_vsop87_tables.py, which hold the same numbers in
# less space.
#
# Gives the targets zq_erfa and zq_nova, and ZQ_LUNAR_PRECISION (the precision the chart asks
# of ln_get_lunar_geo_posn, read from src/astro/precise_sky.cpp).
enable_language(C)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(erfa_dir ${ZODIQUE_PRECISE_SOURCES}/erfa)
set(nova_dir ${ZODIQUE_PRECISE_SOURCES}/libnova)
foreach(dir ${erfa_dir}/src ${nova_dir}/src)
  if(NOT EXISTS ${dir}/Makefile.am)
    message(FATAL_ERROR "${dir}/Makefile.am is missing: run tools/fetch-precise-sources.sh ${ZODIQUE_PRECISE_SOURCES}")
  endif()
endforeach()

# The files of `variable` (liberfa_la_SOURCES ...) in an automake file, continuation lines
# joined.
function(zq_automake_sources file variable out)
  file(READ ${file} text)
  string(REGEX REPLACE "\\\\\n" " " text "${text}")
  if(NOT text MATCHES "(^|\n)${variable}[ \t]*=([^\n]*)")
    message(FATAL_ERROR "${file}: no ${variable}")
  endif()
  string(REGEX REPLACE "[ \t]+" ";" names "${CMAKE_MATCH_2}")
  list(FILTER names EXCLUDE REGEX "^$")
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# ERFA: config.h with the package's and SOFA's versions from its configure.ac.
file(READ ${erfa_dir}/configure.ac erfa_configure)
if(NOT erfa_configure MATCHES "AC_INIT\\(\\[erfa\\], *\\[([0-9]+)\\.([0-9]+)\\.([0-9]+)\\]")
  message(FATAL_ERROR "${erfa_dir}/configure.ac: no version in AC_INIT")
endif()
set(erfa_config "#define PACKAGE_VERSION \"${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${CMAKE_MATCH_3}\"\n")
string(APPEND erfa_config "#define PACKAGE_VERSION_MAJOR ${CMAKE_MATCH_1}\n"
  "#define PACKAGE_VERSION_MINOR ${CMAKE_MATCH_2}\n#define PACKAGE_VERSION_MICRO ${CMAKE_MATCH_3}\n")
if(NOT erfa_configure MATCHES "AC_DEFINE\\(\\[SOFA_VERSION\\], *\\[\"([0-9]+)\"\\]")
  message(FATAL_ERROR "${erfa_dir}/configure.ac: no SOFA_VERSION")
endif()
string(APPEND erfa_config "#define SOFA_VERSION \"${CMAKE_MATCH_1}\"\n")
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/erfa-config/config.h CONTENT "${erfa_config}")

zq_automake_sources(${erfa_dir}/src/Makefile.am liberfa_la_SOURCES erfa_sources)
list(TRANSFORM erfa_sources PREPEND ${erfa_dir}/src/)
add_library(zq_erfa STATIC ${erfa_sources})
target_include_directories(zq_erfa PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/erfa-config)
target_include_directories(zq_erfa SYSTEM INTERFACE ${erfa_dir}/src)
target_compile_definitions(zq_erfa PRIVATE HAVE_CONFIG_H)

# libnova: config.h with what julian_day.c asks (the C library has round()).
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/nova-config/config.h
  CONTENT "#define HAVE_ROUND 1\n")

# The precision of the chart's Moon, one fact in src/astro/precise_sky.cpp.
file(READ ${CMAKE_SOURCE_DIR}/src/astro/precise_sky.cpp precise_source)
if(NOT precise_source MATCHES "constexpr double kLunarTruncation = ([0-9.eE+-]+);")
  message(FATAL_ERROR "src/astro/precise_sky.cpp: no kLunarTruncation")
endif()
set(ZQ_LUNAR_PRECISION ${CMAKE_MATCH_1})
set(trimmed_lunar ${CMAKE_CURRENT_BINARY_DIR}/nova-trimmed/lunar.c)
add_custom_command(OUTPUT ${trimmed_lunar}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/nova-trimmed
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/trim_elp_table.py
          ${nova_dir}/src/lunar.c ${trimmed_lunar} ${ZQ_LUNAR_PRECISION}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/trim_elp_table.py ${CMAKE_SOURCE_DIR}/tools/packed_c.py
          ${nova_dir}/src/lunar.c
          ${CMAKE_SOURCE_DIR}/src/astro/precise_sky.cpp
  COMMENT "The ELP 2000-82B terms of precision ${ZQ_LUNAR_PRECISION}")

# The VSOP87 planets (the files with struct ln_vsop tables) with their tables packed.
zq_automake_sources(${nova_dir}/src/Makefile.am libnova_la_SOURCES nova_names)
set(nova_common)
set(nova_slim ${trimmed_lunar})
set(nova_printed ${nova_dir}/src/lunar.c)
foreach(name ${nova_names})
  set(file ${nova_dir}/src/${name})
  file(STRINGS ${file} vsop_tables REGEX "static const struct ln_vsop")
  if(name STREQUAL "lunar.c")
  elseif(vsop_tables)
    set(packed ${CMAKE_CURRENT_BINARY_DIR}/nova-packed/${name})
    add_custom_command(OUTPUT ${packed}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/nova-packed
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/pack_vsop87_tables.py ${file} ${packed}
      DEPENDS ${CMAKE_SOURCE_DIR}/tools/pack_vsop87_tables.py
              ${CMAKE_SOURCE_DIR}/tools/packed_c.py ${file})
    list(APPEND nova_slim ${packed})
    list(APPEND nova_printed ${file})
  else()
    list(APPEND nova_common ${file})
  endif()
endforeach()
# zq_nova for the page; zq_nova_printed, with the tables as printed in the source package, for
# the test that compares the two only.
add_library(zq_nova_common OBJECT ${nova_common})
add_library(zq_nova STATIC $<TARGET_OBJECTS:zq_nova_common> ${nova_slim})
add_library(zq_nova_printed STATIC EXCLUDE_FROM_ALL $<TARGET_OBJECTS:zq_nova_common> ${nova_printed})
foreach(target zq_nova_common zq_nova zq_nova_printed)
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/nova-config ${nova_dir}/src)
endforeach()
foreach(target zq_nova zq_nova_printed)
  target_include_directories(${target} SYSTEM INTERFACE ${nova_dir}/src)
  target_link_libraries(${target} INTERFACE m)
endforeach()

# Their own code, built as it is: its warnings are not the project's.
foreach(target zq_erfa zq_nova_common zq_nova zq_nova_printed)
  target_compile_options(${target} PRIVATE -w)
endforeach()

# The test's two programs (node): the Moon and the planets of the page's tables and of the
# printed ones, at dates over the whole range of the chart, printed exactly; tests/web/
# compares the outputs.
foreach(kind page printed)
  set(target theory_check_${kind})
  add_executable(${target} ${CMAKE_SOURCE_DIR}/tests/web/theory_check.c)
  if(kind STREQUAL page)
    target_link_libraries(${target} PRIVATE zq_nova)
  else()
    target_link_libraries(${target} PRIVATE zq_nova_printed)
  endif()
  target_compile_definitions(${target} PRIVATE ZQ_LUNAR_PRECISION=${ZQ_LUNAR_PRECISION})
  target_link_options(${target} PRIVATE -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1)
  set_target_properties(${target} PROPERTIES SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/theory-check)
endforeach()
