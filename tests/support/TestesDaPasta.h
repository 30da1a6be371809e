#pragma once

// Included before every test file of a folder's test executable (aplic_add_tests): each file's
// QTEST_MAIN / QTEST_GUILESS_MAIN / QTEST_APPLESS_MAIN registers its test class under the file's name
// (tst_x for tst_x.cpp) instead of defining main(); the folder's main (ExecutorTestes.cpp) runs the one
// named on its command line, with the same application object and steps as Qt Test's own main.
//
// The files of one executable must not share a name with external linkage, or the linker could silently
// keep one file's helper for another's: every test file keeps its helpers and its test class in an
// anonymous namespace, and a test class outside one stops the build here.

#include "RegistroTestes.h"

#include <QtTest/qtest.h>

#include <string_view>

namespace aplic_testes {

// True when the type was declared inside an anonymous namespace (GCC and Clang spell it in the function's
// name).
template <typename T> constexpr bool emNamespaceAnonimo()
{
    constexpr std::string_view nome = __PRETTY_FUNCTION__;
    return nome.find("{anonymous}::") != std::string_view::npos ||
           nome.find("(anonymous namespace)::") != std::string_view::npos;
}

} // namespace aplic_testes

#define APLIC_REGISTRAR_TESTE(TestObject, ...)                                                             \
    static_assert(aplic_testes::emNamespaceAnonimo<TestObject>(),                                          \
                  #TestObject " must be declared inside an anonymous namespace, with the file's helpers"); \
    namespace {                                                                                            \
    int aplicExecutar##TestObject(int argc, char *argv[])                                                  \
    {                                                                                                      \
        TESTLIB_SELFCOVERAGE_START(#TestObject)                                                            \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                 \
        __VA_ARGS__                                                                                        \
        TestObject tc;                                                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                                                         \
        return QTest::qExec(&tc, argc, argv);                                                              \
    }                                                                                                      \
    [[maybe_unused]] const bool aplicRegistrado##TestObject =                                              \
        aplic_testes::registrar(__FILE__, &aplicExecutar##TestObject);                                  \
    }

#undef QTEST_MAIN
#undef QTEST_GUILESS_MAIN
#undef QTEST_APPLESS_MAIN
#define QTEST_MAIN(TestObject) APLIC_REGISTRAR_TESTE(TestObject, QTEST_MAIN_SETUP())
#define QTEST_GUILESS_MAIN(TestObject) APLIC_REGISTRAR_TESTE(TestObject, QTEST_QAPP_SETUP(QCoreApplication))
#define QTEST_APPLESS_MAIN(TestObject) APLIC_REGISTRAR_TESTE(TestObject)
