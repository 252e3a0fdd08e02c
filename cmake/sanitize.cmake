# SPDX-License-Identifier: GPL-3.0-or-later
# QM_SANITIZE builds with AddressSanitizer and UndefinedBehaviorSanitizer, no recovery
# (the first report ends the program), and with libFuzzer's coverage so the property
# fuzzer links against the same objects. Clang only; scripts/test.sh builds it in
# build-asan/ beside the ordinary build and runs the tests labelled sanitize and fuzz.
option(QM_SANITIZE "Build with ASan + UBSan and the property fuzzer (clang)" OFF)
if(QM_SANITIZE)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "QM_SANITIZE needs clang (CMAKE_CXX_COMPILER=clang++)")
  endif()
  set(qm_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${qm_sanitizers} -fsanitize=fuzzer-no-link)
  add_link_options(${qm_sanitizers})
endif()

# What every sanitized test runs with: stack traces in reports, and Qt's own
# one-off allocations at exit not counted as leaks.
set(QM_SANITIZER_ENV
  "UBSAN_OPTIONS=print_stacktrace=1"
  "ASAN_OPTIONS=detect_leaks=1"
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0")

# Marks a test (and its executable) as part of the sanitizer run; nothing otherwise.
# Called beside add_test, as test properties belong to the test's directory.
function(qm_sanitized_test name)
  if(QM_SANITIZE)
    set_property(TEST ${name} APPEND PROPERTY LABELS sanitize)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT ${QM_SANITIZER_ENV})
    add_dependencies(sanitize_targets ${name})
  endif()
endfunction()
