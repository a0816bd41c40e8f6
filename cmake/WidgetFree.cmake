# Libraries that must build without Qt Widgets: the rules of each subsystem and the shared engines
# (database, job cost, time log). The terminal and the tray program link them, and a rule that
# reached for a window would drag the office program's widgets into both. A library says so with
# tavex_widget_free(<target>...); once every folder has been read, the configure step walks what
# each such library links (through the project's libraries and Qt's own) and stops with the path
# by which Qt Widgets came in.
include_guard(GLOBAL)

function(tavex_widget_free)
  set_property(GLOBAL APPEND PROPERTY TAVEX_WIDGET_FREE_TARGETS ${ARGN})
endfunction()

# The name a link item stands for: aliases resolved, $<LINK_ONLY:...> unwrapped; empty for what
# is no target (a flag, a file, another generator expression).
function(_tavex_link_target item out)
  set(name "${item}")
  if(name MATCHES "^\\$<LINK_ONLY:([^$<>]+)>$")
    set(name "${CMAKE_MATCH_1}")
  endif()
  if(name MATCHES "^::@" OR name MATCHES "\\$<" OR NOT TARGET "${name}")
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  get_target_property(aliased "${name}" ALIASED_TARGET)
  if(aliased)
    set(name "${aliased}")
  endif()
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

# Sets <out> to the chain "a -> b -> Qt6::Widgets" by which <target> reaches Qt Widgets, or to
# empty when it does not. <seen> names a variable holding the targets already walked.
function(_tavex_widgets_path target seen out)
  if(target MATCHES "^Qt[0-9]*::Widgets$")
    set(${out} "${target}" PARENT_SCOPE)
    return()
  endif()
  set(walked ${${seen}})
  list(APPEND walked ${target})
  set(${seen} ${walked} PARENT_SCOPE)
  get_target_property(imported ${target} IMPORTED)
  get_target_property(type ${target} TYPE)
  set(items)
  # What the target itself links (public and private), and what it hands on to whoever links it.
  if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(own ${target} LINK_LIBRARIES)
    if(own)
      list(APPEND items ${own})
    endif()
  endif()
  get_target_property(handed ${target} INTERFACE_LINK_LIBRARIES)
  if(handed)
    list(APPEND items ${handed})
  endif()
  foreach(item IN LISTS items)
    _tavex_link_target("${item}" next)
    if(NOT next OR next IN_LIST walked)
      continue()
    endif()
    _tavex_widgets_path(${next} walked path)
    set(${seen} ${walked} PARENT_SCOPE)
    if(path)
      set(${out} "${target} -> ${path}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

function(_tavex_check_widget_free)
  get_property(targets GLOBAL PROPERTY TAVEX_WIDGET_FREE_TARGETS)
  set(refused)
  foreach(target IN LISTS targets)
    if(NOT TARGET ${target})
      message(FATAL_ERROR "tavex_widget_free: ${target} is no target of this project.")
    endif()
    set(walked)
    _tavex_widgets_path(${target} walked path)
    if(path)
      string(APPEND refused "\n  ${target} links Qt Widgets: ${path}")
    endif()
  endforeach()
  if(refused)
    message(FATAL_ERROR "These libraries must build without Qt Widgets (the terminal and the tray program "
                        "link them), yet each reaches it:${refused}\n"
                        "Keep what needs a widget in the window library above, which links the rules library.")
  endif()
endfunction()

# Runs once the whole tree has been read, so each library's links are complete.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _tavex_check_widget_free)
