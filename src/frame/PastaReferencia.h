#pragma once

#include <QString>
#include <QStringList>

class TabelaMemoria;

// The folder of the court's reference tables (TIPO_ORGAO.XML, ESPECIFICACAO_RECEITA.xml, VERSAO.XML, ...):
// field LOCAL_APLIC of PARAM_TCEMT_PCASP.XML beside the program. This is the one place that decides it;
// every screen and the generation ask here before they touch a reference table.

// The parameter file beside the program and the older one it replaced.
inline const QString ARQUIVO_PARAMETROS_APLIC = QStringLiteral("PARAM_TCEMT_PCASP.XML");
inline const QString ARQUIVO_PARAMETROS_ANTIGO = QStringLiteral("PARAM_TCEMT.XML");

// Reference tables the court no longer publishes; a folder that still holds them would feed the
// generation with codes the court refuses, so they are removed from it.
const QStringList &arquivosReferenciaObsoletos();

// The reference folder, or empty when there is none. LOCAL_APLIC as stored (ending with a separator), except
// that a relative folder is taken in the program's folder, never in the current folder ("aplic" is
// <program folder>/aplic/; the result then ends in "/"). Every call does the whole work again and nothing is
// kept between calls:
//  - with PARAM_TCEMT_PCASP.XML: its LOCAL_APLIC; a value ending in "APLIC_XML\" (older installations)
//    is replaced by the MT folder of TOLVEX and the file is saved back (binary packet); a folder that
//    does not exist gives a message and an empty result;
//  - else with PARAM_TCEMT.XML: it is copied to PARAM_TCEMT_PCASP.XML (binary packet) and this call
//    gives an empty result (the next one reads the new file);
//  - else a message asks for the folder in the general configuration, and the result is empty.
// When the result is not empty the obsolete reference tables are deleted from the folder.
// Throws ErroAplicacao when a parameter file cannot be read or written, or the TOLVEX folder cannot be
// created.
QString VerSeTemProgAplic();
// The folder VerSeTemProgAplic finds, with its messages, changing nothing on disk: for checks that must
// write nothing (the headless run's), which arrumarPastaReferencia follows once the run is accepted. With
// only PARAM_TCEMT.XML, the folder that file names, as its copy will. (For a value ending in "APLIC_XML\"
// the TOLVEX folder is asked of CaminhoDB, which in server mode makes it when missing.)
QString localizarPastaReferencia();
// What VerSeTemProgAplic changes on disk (the parameter file copied or corrected, the obsolete tables
// deleted), made in full: with only PARAM_TCEMT.XML, the copy and then the copy's changes.
void arrumarPastaReferencia();

// LOCAL_APLIC as PARAM_TCEMT_PCASP.XML beside the program stores it, a relative folder taken in the program's
// folder as VerSeTemProgAplic takes it, without its other corrections (empty when the file names none).
// Throws AvisoAplicacao, naming the file and what to do, when the file is not there or cannot be read.
QString pastaReferenciaGuardada();

// A reference table of the folder, by its file name ("TIPO_ORGAO.XML"; found without regard to case).
// A table that is not there throws AvisoAplicacao naming the table, the folder and what to do; a file that
// cannot be read throws ErroAplicacao.
TabelaMemoria lerTabelaReferencia(const QString &pasta, const QString &arquivo);
// The message for a reference table that is not in the folder.
QString mensagemTabelaReferenciaAusente(const QString &pasta, const QString &arquivo);
