#pragma once

#include <QString>

// What the stock, vehicle, loan and inventory files share: how a vehicle is named and coded, the loan
// term number of an asset, the member of an asset committee, and the document name of the inventory.
// The SQL pieces are fixed text around the aliases given; none takes a value.
namespace CodigosAlmoxarifadoFrota
{

// ---- vehicles ------------------------------------------------------------------------------------------
// VEIC_Identificacao: the court's identification of the vehicle (alias.IDENTIFIC_TCE) when filled, else
// the plate placa (a column of the same vehicle).
QString identificacaoVeiculoSQL(const QString &alias, const QString &placa);
// VEIC_Placa: an identification of exactly seven characters as AAA-9999; any other length gives empty text.
QString placaVeiculo(const QString &identificacao);
// VEIC_TipoCombustivel of the suite's fuel letter: "A" 1, "D" 2, "G" 3, "F" 4, any other null.
QString combustivelSQL(const QString &coluna);
// TVEIC_Codigo of the suite's vehicle type: "1" 1, "2" 3, "3" 7, "4" 6, "5" 2, "6" 8, "7" 4, "8" 9, any
// other null.
QString tipoVeiculoSQL(const QString &coluna);
// UMVEIC_KmRodado: the final reading less the initial one, each read as a whole number after zero-padding
// to 15 digits, so that a missing reading counts as 0.
qlonglong kmRodado(const QString &inicial, const QString &final);

// ---- loans of assets -----------------------------------------------------------------------------------
// The term number of a loan from the first five characters of the asset's origin document: its digits,
// the first five, as a number; not zero: the number zero-padded to 11, "/", the term's year; zero or no
// digits: empty text (the term number is missing).
QString numeroTermoComodato(const QString &numeroDocumento, const QString &ano);
// ICOMD_Tipo of the origin subtype column: "1" when it begins with C, "2" when it begins with R (either
// case), else null.
QString tipoComodatoSQL(const QString &coluna);

// ---- committees and inventory --------------------------------------------------------------------------
// The member of an asset committee (alias of PT_MEMBRO_COM_REAV) as two columns: IDENTIFICACAO, "MAT" and
// the registration number (or "0") for a member whose type begins with "1", else "CPF" and the CPF (or
// "0"); TIPO, the type's first character.
QString membroComissaoSQL(const QString &alias);
// INV_NomeArqPDF: "INV_", the year, the month, "_", the ordinance number zero-padded to 5, ".PDF".
QString nomeArquivoInventario(const QString &ano, const QString &mes, const QString &portaria);

} // namespace CodigosAlmoxarifadoFrota
