#pragma once

#include <QString>

class ContextoGeracao;
class TDMAplic2017;
class RegistroGeradores;

// The personnel, payroll and works items of the lists. Their files are produced outside this system (the
// payroll items, " (Folha Pagto.)") or vetoed (the works items, " (Vetado)"), so their generators only name
// the file and advance the progress. PESSOAL_CONTRATO_EFETIVADO (initial load; monthly load as "(Novo 2015)")
// writes its layout without rows, and only when "Gerar Arquivos sem Registros" is ticked.
// CONTRATO_PESSOAL_TEMPORARIO (monthly) and CARGO_FUNCAO_PESSOAL_DIARIA (monthly and immediate delivery)
// first patch the payroll file of their name found in the load folder (TrocaDataArqPILOTO).
void PESSOAL_CONTRATO_EFETIVADO(ContextoGeracao &c);
void CONTRATO_PESSOAL_TEMPORARIO(ContextoGeracao &c);
void CARGO_FUNCAO_PESSOAL_DIARIA(ContextoGeracao &c);

// The payroll file of the current file name (ArqXML) in the load folder, as the payroll system left it
// for the exercise 2016, names its PDF documents with the year 2015: every "2015" of the text field Campo
// becomes "2016". Only in the exercise 2016, and only when the file is there. The file is replaced whole
// (temporary file, then rename) and only when a value changed; the edited records keep their change state
// in the packet. A file that cannot be read, or lacks the field, is left as it was and a warning is logged.
void TrocaDataArqPILOTO(ContextoGeracao &c, const QString &Campo);

// The generators that only name their file and advance the progress (the two patching ones included).
const QStringList &geradoresPessoalVazios();

void registrarGeradoresPessoal(TDMAplic2017 &dados, RegistroGeradores &registro);
