# The code is as .clang-format describes it: clang-format 14 (Debian 12's) changes nothing
# in the C++ files that git tracks. Lists the files that differ, with the command that
# formats them. Without clang-format 14 the check is skipped (under CI it fails).
#   cmake -DSOURCE_DIR=<tree> -DCLANG_FORMAT=<program> -DGIT=<program> -P clang_format.cmake
cmake_minimum_required(VERSION 3.25)

function(passer raison)
  # Under CI: the variable CI set, not empty and not "false", as for the build and the tests.
  if(DEFINED ENV{CI} AND NOT "$ENV{CI}" STREQUAL "" AND NOT "$ENV{CI}" STREQUAL "false")
    message(FATAL_ERROR "clang-format check: ${raison}")
  endif()
  message("[  SKIPPED ] clang-format check: ${raison}")
endfunction()

if(NOT CLANG_FORMAT OR NOT EXISTS "${CLANG_FORMAT}")
  passer("clang-format not found (scripts/install-test-deps installs it)")
  return()
endif()
execute_process(COMMAND "${CLANG_FORMAT}" --version OUTPUT_VARIABLE version)
# Another version formats otherwise: its verdict would not be the style's.
if(NOT version MATCHES "version 14\\.")
  string(STRIP "${version}" version)
  passer("the style is checked with clang-format 14, not ${version}")
  return()
endif()

set(fichiers "")
if(GIT)
  execute_process(COMMAND "${GIT}" ls-files -- "*.cpp" "*.h"
    WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE git_statut OUTPUT_VARIABLE liste ERROR_QUIET)
  if(git_statut EQUAL 0)
    string(REPLACE "\n" ";" fichiers "${liste}")
  endif()
endif()
if(NOT fichiers)
  # Not a git checkout: every C++ file of the tree but the build's.
  file(GLOB_RECURSE fichiers RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.h")
  list(FILTER fichiers EXCLUDE REGEX "^(build[^/]*|\\.git)/")
endif()
list(FILTER fichiers EXCLUDE REGEX "^$")
list(LENGTH fichiers nombre)
if(nombre EQUAL 0)
  message(FATAL_ERROR "clang-format check: no C++ file found under ${SOURCE_DIR}")
endif()

execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror ${fichiers}
  WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE statut ERROR_VARIABLE rapport OUTPUT_QUIET)
# One line "<file>:<line>:<column>: error: code should be clang-formatted" per change.
string(REGEX MATCHALL "[^\n]*: error: code should be clang-formatted" erreurs "${rapport}")
set(differents "")
foreach(erreur ${erreurs})
  string(REGEX REPLACE ":[0-9]+:[0-9]+: error: code should be clang-formatted$" "" fichier "${erreur}")
  list(APPEND differents "${fichier}")
endforeach()
list(REMOVE_DUPLICATES differents)
list(LENGTH differents nombre_differents)
if(nombre_differents GREATER 0)
  list(JOIN differents "\n  " liste_differents)
  list(JOIN differents " " arguments)
  message(FATAL_ERROR "${nombre_differents} of ${nombre} files differ from .clang-format:\n  ${liste_differents}\n"
    "Format them (from ${SOURCE_DIR}): ${CLANG_FORMAT} -i ${arguments}")
endif()
if(NOT statut EQUAL 0)
  message(FATAL_ERROR "clang-format failed (${statut}):\n${rapport}")
endif()
message("clang-format changes none of the ${nombre} files")
