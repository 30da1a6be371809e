#pragma once

#include <QList>
#include <QString>

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The annexes of the budget-guidelines law (LDO) and the impact estimates of the fiscal-responsibility
// rules:
// LDO_ARF_PASSIVO_RISCOS.XML (planning load): every fiscal risk of TCEMT_LDORISCO under the LDO law, each
// with its type and description, and the types 1 to 8 and 99 required.
// LRF_ESTIMATIVA_IMPACTO.XML: the entity's impact estimates, dated before the exercise in the planning
// load, in the month in the monthly load, each with its type of impact and its PDF in the load folder.
// LDO_AMF_META_FISCAL.XML, LDO_AMF_RENUNCIA_REC_AUMEN_DES.XML and LDO_AMF_COMPENSACAO.XML (planning load,
// in this order): the fiscal goals of LDO_META and LDO_COMPARADA, the revenue waivers of LDORENUNCIA.XML
// (a packet the suite's PPA/LDO module writes in the database folder) and the compensation of each
// waiver, checked against the waiver file just written.

// The kinds of risk (TPC_Codigo) the fiscal-risk annex must hold a row of, in the order they are checked.
QList<int> tiposPassivoExigidos();

// How the LDO law number is padded: the goals file reads its digits as a number and keeps the last five
// (law 1234567 gives 34567); the risk and waiver files pad the text to five and keep a longer one whole.
enum class FormaLeiLDO { IntZero, StrZero };

// LEI_Numero of these files: the padded law number, "/" and the law's year. Empty when the number is
// empty, or, in the IntZero form, holds no digit.
QString textoLeiLDO(const QString &lei, const QString &ano, FormaLeiLDO forma);

// A compensation amount as the PPA/LDO module stores it, in the Brazilian form ("1.500,00"): the last
// comma separates the decimals, points are thousands separators, a text without a comma is whole units.
// The result is the amount with a decimal point ("1.500,00" gives "1500.00", "1500" gives "1500"); empty
// when the text holds no digit or no number can be made of it.
QString valorCompensacao(const QString &compe);

// Declares the layouts and binds the generators.
void registrarGeradoresAnexosLDO(TDMAplic2017 &dados, RegistroGeradores &registro);

// The generator bodies, over the run's context.
void LDO_ARF_PASSIVO_RISCOS(ContextoGeracao &c);
void LRF_ESTIMATIVA_IMPACTO(ContextoGeracao &c);
void LDO_AMF_META_FISCAL(ContextoGeracao &c);
void LDO_AMF_RENUNCIA_REC_AUMEN_DES(ContextoGeracao &c);
void LDO_AMF_COMPENSACAO(ContextoGeracao &c);
