# Fails when a source includes a header of a layer it may not see: layers link only downward and
# nothing below the backends knows a backend; the sources in RULES_ONLY (paths from SOURCE_DIR joined by
# commas, programs that link the rules alone) may include rules headers only.
# Run in script mode: cmake -DSOURCE_DIR=... -DSTAMP=... [-DRULES_ONLY=a.cpp,b.cpp] -P
cmake_minimum_required(VERSION 3.25)
set(allowed_rules rules)
set(allowed_engine engine)
set(allowed_game game engine rules)
set(allowed_scene scene game engine rules)
set(allowed_play play scene game engine rules)
set(allowed_backend/headless backend/headless play engine)
set(allowed_backend/sdl backend/sdl play scene game engine rules)
set(layers rules engine game scene play backend/headless backend/sdl)
set(tops rules engine game scene play backend)

set(failures "")

# Appends to `failures` every include of `source` that names a layer outside `allowed` (a list).
function(check_includes source what allowed)
  file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    string(REGEX MATCH "^[^/]+" top "${header}")
    if(NOT top IN_LIST tops)
      continue() # a header beside the source
    endif()
    set(seen FALSE)
    foreach(other IN LISTS allowed)
      string(LENGTH "${other}/" n)
      string(SUBSTRING "${header}" 0 ${n} prefix)
      if(prefix STREQUAL "${other}/")
        set(seen TRUE)
      endif()
    endforeach()
    if(NOT seen)
      file(RELATIVE_PATH rel "${SOURCE_DIR}" "${source}")
      string(APPEND failures "  ${rel}: ${header} is outside what ${what} may include\n")
    endif()
  endforeach()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

foreach(layer IN LISTS layers)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/src/${layer}/*.h" "${SOURCE_DIR}/src/${layer}/*.cpp")
  foreach(source IN LISTS sources)
    check_includes("${source}" "${layer}" "${allowed_${layer}}")
  endforeach()
endforeach()

string(REPLACE "," ";" rules_only "${RULES_ONLY}")
foreach(source IN LISTS rules_only)
  check_includes("${SOURCE_DIR}/${source}" "a program linking the rules alone" "rules")
endforeach()

if(failures)
  message(FATAL_ERROR "Layer check failed:\n${failures}")
endif()
file(WRITE "${STAMP}" "ok\n")
