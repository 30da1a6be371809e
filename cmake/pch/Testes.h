// Precompiled for the folder test executables that use no screens: the core set, Qt Test, and the header
// that turns each file's QTEST_MAIN into a registration (tests/support/TestesDaPasta.h).
#pragma once

#include "Nucleo.h"

#include <QTemporaryDir>
#include <QTest>

#include "TestesDaPasta.h"
