#pragma once

#include "LinhaArquivo.h"
#include "NumerosAditivos.h"

#include <QString>
#include <QVariant>

class ContextoGeracao;
class MotorGeracao;

// What the asset files share: how an asset is named in the court's files (movable-asset number,
// immovable registration), the ordinance, procurement and commitment numbers, the budget unit, the
// acquisition type and the procurement modality as the queries compute them, the month of the load, the
// donor's name found by the document, and the commission member's check.
namespace CodigosPatrimonio
{

// ---- asset names ---------------------------------------------------------------------------------------
// MOV_NumRP. grupoChapa is the group code and the plate joined; P is it zero-padded on the left to 20 (a
// longer value is not cut). With CkNumeroBemMovelDiferenciado other than "S", P cut to 20. With "S", ten
// zeros, the prefix of the asset type (1 → "103", 2 → "104", 3 → "101", 4 → "102") and characters 15
// to 20 of P zero-padded to 7; empty for any other type.
QString numeroBemMovel(const QString &grupoChapa, const QString &codigoTipo,
                       const QString &CkNumeroBemMovelDiferenciado);
// IMOV_Matricula of the asset registers, write-offs, depreciations and revaluations: the group code and
// the plate joined, zero-padded on the left to 20 and cut to 20.
QString matriculaImovel(const QString &grupoChapa);

// ---- numbers -------------------------------------------------------------------------------------------
// Ordinance of an asset commission: the number zero-padded to 11, "/", the year; cut to 16.
QString numeroPortaria(const QString &portaria, const QString &ano);
// The ordinance number and year of a commission in a query, as PORTARIA and ANOPORTARIA; %1 is the
// commission's alias.
inline const QString PORTARIA =
    QStringLiteral(" %1.PORTARIA_COM AS PORTARIA, EXTRACT(YEAR FROM %1.DTPORTARIA_COM) AS ANOPORTARIA ");
// PLIC_Numero of a sale: the number zero-padded to 11, "/", the year; cut to 16.
QString numeroLicitacao(const QString &numero, const QString &ano);
// MLIC_Codigo: zero-padded to 2, cut to 2.
QString modalidadeLicitacao(const QString &modalidade);
// Emp_Numero of the asset commitments: the number zero-padded to 6 and cut to its first 6, "/", the
// year as given (commitment 1234 of 2017 is "001234/2017"; no commitment gives "000000/").
QString numeroEmpenhoBem(const QString &nempg, const QString &ano);
// UNOR_Codigo: the unit with "0" behind it under CkZeroADireitaNaUnidade "S", in front otherwise; cut to 3.
QString codigoUnidade(const QString &unidade, const QString &CkZeroADireitaNaUnidade);
// The court's modality of a write-off as the file's integer: the first two characters of the code's
// text; null when there is no code.
QVariant modalidadeBaixa(const QString &codigo);

// ---- query fragments -----------------------------------------------------------------------------------
// The rows of the load's month in the exercise year: "EXTRACT(MONTH FROM <coluna>) = ? AND EXTRACT(YEAR
// FROM <coluna>) = (SELECT CADCLI.MEXER FROM CADCLI)", the month bound as a number.
FragmentoSQL mesDoExercicio(const QString &colunaData, const ContextoGeracao &c);
// Acquisition type (the court's code) of an origin column: "C" 1, "D" 2, "F" 3, "P" and "I" 4, else 1.
QString tipoAquisicaoSQL(const QString &colunaOrigem);
// Procurement modality: the court's modality when the procurement has one, else by the suite's modality
// code (CCO2 01, CCO5 02, TOM3 03, TOM6 04, CON4 05, CON7 06, LEIL 07, DI01 08, IN01 09, PP01 12,
// PE01 13, any other 08).
QString modalidadeLicitacaoSQL(const QString &colunaEspecieTCE, const QString &colunaModlic);
// An asset register lists the assets still held or written off in the load's month of the exercise
// year or of a later year, and never the assets received on loan (origin "O", subtype "RECEBIDO" in any
// case). The alias is the one of PT_CADPAT; the month is bound.
FragmentoSQL bemNaoBaixadoNemRecebido(const QString &alias, const ContextoGeracao &c);
// The movements of the run's entity's assets (" AND <colunaBem> IN (...) " with the entity bound; nothing
// when the run is for every entity). colunaBem is the movement's asset code (CODIGO_PAT_MOV), which names one
// asset. Put on the movement, not on the asset's EMPRESA_PAT: the database still reads the month's movements
// first and finds each asset by its code, where a condition on the asset can have it read every asset first.
FragmentoSQL movimentoDaEntidade(const QString &colunaBem, const ContextoGeracao &c);
// The run's entity's rows of a query over every entity's, in the order the every-entity query gives them:
// "SELECT * FROM (SELECT SKIP 0 ...) T WHERE T.EMPRESA = ?" with the entity bound; the query unchanged when
// the run is for every entity. The query begins with "SELECT " and selects the entity as EMPRESA. For the
// registers whose ORDER BY leaves rows tied: the database's sort gives tied rows an order that depends on
// every row it sorts, and SKIP 0 keeps it from moving the entity's test into the sort's input.
FragmentoSQL daEntidadeNaOrdemDeTodas(const FragmentoSQL &consulta, const ContextoGeracao &c);

// ---- donors --------------------------------------------------------------------------------------------
// The acquisition types of a donation.
bool doacao(const QString &tipoAquisicao);
// The name of the first supplier (by code) whose document is stored exactly as documento; empty when none.
// The document is bound. Throws ErroBanco when the database refuses the query.
QString AchaCNPJFornecedor(MotorGeracao &m, const QString &documento);

// ---- checks --------------------------------------------------------------------------------------------
// The commission member of the inventory and revaluation files.
inline const Verificacao TIPO_MEMBRO{
    1, u"Identificação do Membro",
    u"Entre no Módulo Patrimonio > Menu 02-Tabela > Menu 02.05 - Cadastro de Comissão."};

} // namespace CodigosPatrimonio
