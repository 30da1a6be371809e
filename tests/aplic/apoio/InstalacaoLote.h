#pragma once

#include "PastasTeste.h"

#include <QByteArray>
#include <QString>

// remessa-lote installed in a test's folder as a user installs it, for the tests that run the headless
// program itself: the program copied into its folder, the suite INI beside it and, for an installation
// without a server, a copy of the template database in the exercise folder the INI names, with
// PARAM_TCEMT_PCASP.XML naming the reference tables when the load must write its files.
namespace InstalacaoLote
{

// The program copied into pasta (made when missing), with VORN.INI holding `ini` (none when empty). The
// program's path; empty when it could not be copied.
QString instalarPrograma(const QString &pasta, const QByteArray &ini);

// The program in pasta with VORN.INI naming the exercise 2017 of a copy of the template database in
// dados (dados + "ARQ2017/VORN2017.FDB", which banco receives when given), without a server. The program's
// path; empty on a failure.
QString instalarEmbutido(const QString &pasta, const QString &dados, QString *banco = nullptr);

// PARAM_TCEMT_PCASP.XML beside the program, naming the reference folder (the demo's tables by default), so
// that a load writes its files.
void nomearReferencia(const QString &programa, const QString &referencia = aplicFonte("/db/referencia/"));

} // namespace InstalacaoLote
