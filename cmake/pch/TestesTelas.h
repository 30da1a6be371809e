// Precompiled for the folder test executables of the screens: the screens' set, Qt Test, and the header
// that turns each file's QTEST_MAIN into a registration (tests/support/TestesDaPasta.h).
#pragma once

#include "Telas.h"

#include <QTemporaryDir>
#include <QTest>

#include "TestesDaPasta.h"
