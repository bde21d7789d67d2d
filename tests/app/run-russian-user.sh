#!/usr/bin/env bash
# Runs the application tests' user-language cases as a Russian user. Wine takes
# the user's language from the Unix locale, which glibc only has when compiled:
# ru_RU.UTF-8 is compiled once into the build folder and found through LOCPATH.
set -eu
emulator=$1
tests=$2
locales=$3
if [ ! -d "$locales/ru_RU.UTF-8" ]; then
  mkdir -p "$locales"
  localedef -i ru_RU -f UTF-8 "$locales/ru_RU.UTF-8"
fi
export LOCPATH="$locales" LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
# The cases check the language that comes through against this one.
export MORAVANTIS_TEST_USER_LANGID=0419
exec "$emulator" "$tests" --gtest_color=no --gtest_filter='OptionsBand.*'
