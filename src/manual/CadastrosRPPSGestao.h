#pragma once

#include "DescricaoCadastro.h"

// The registers of the own pension fund that hang on its investments or tell how it is run (menu branch
// "18.00 - RPPS (Investimento)", items 18.02 to 18.14), all of the newer generation. The registers of
// 2017 (administrative expenses, return, contributions owed and paid, actuarial result, amortisation plans
// and their details) have no CODIGO: their rows are told apart by entity, exercise and their other columns.

// "Digitação do RPPS Investimento Documento": TCEMT_INVEST_DOC through CDSInvestDoc; the document types
// come from the court table TIPO_DOCUMENTO_DIVERSO when the form is shown (TFrmRPPSInvestDoc).
const DescricaoCadastro &descricaoRPPSInvestDoc();
// "Digitação do RPPS Investimento Movimento": TCEMT_INVEST_MOV through CDSInvestMov.
const DescricaoCadastro &descricaoRPPSInvestMov();
// "Digitação do RPPS Política Anual de Investimento": TCEMT_RPPS_POL through CDSRPPSPol.
const DescricaoCadastro &descricaoRPPSPol();
// "Digitação do RPPS Avaliação Trimestral e Semestral dos Investimentos": TCEMT_RPPS_AVAL through
// CDSRPPSAval; the reference periods follow the kind of period (TFrmRPPSAval).
const DescricaoCadastro &descricaoRPPSAval();
// "Responsável pela Gestão dos Recursos do RPPS": TCEMT_RPPS_RESP through CDSRPPSResp; manager,
// institution and the certificate's fields are the form's own (TFrmRPPSResp).
const DescricaoCadastro &descricaoRPPSResp();
// "Reservas constituídas para custear o RPPS": TCEMT_RPPS_RESERVA through cdsrppsReserva.
const DescricaoCadastro &descricaoRPPSReserva();
// "RPPS Despesas Administrativas": TCEMT_RPPS_DESPESAS_ADM through CDSRPPSAdm (key EMPRESA, EXERCICIO,
// BASE_CALCULO); EXERCICIO is the open exercise, written on every save.
const DescricaoCadastro &descricaoRPPSAdm();
// "RPPS Rentabilidade da carteira de Investimentos": TCEMT_RPPS_RENTABTOTAL through CDSRPPSRentab.
const DescricaoCadastro &descricaoRPPSRentab();
// "RPPS - Valor devido das contribuições previdenciárias ao RPPS": TCEMT_RPPS_DEVIDO through CDSRPPSDevido.
const DescricaoCadastro &descricaoRPPSDevido();
// "RPPS - Valor PAGO das contribuições previdenciárias ao RPPS": TCEMT_RPPS_PAGO through CDSRPPSPago.
const DescricaoCadastro &descricaoRPPSPago();
// "Digitação do RPPS Resultado Atuarial ": TCEMT_RPPS_RESULTADO_ATUARIAL through CDSRPPSAtuarial; its two
// file buttons are the form's own (TFrmRPPSAtuarial).
const DescricaoCadastro &descricaoRPPSAtuarial();
// "RPPS Plano Amortização": TCEMT_RPPS_PLANO_AMORT through CDSRPPSAmort, one plan per entity and law.
const DescricaoCadastro &descricaoRPPSAmort();
// "RPPS Plano Amortização - Detalhe": TCEMT_RPPS_PLANO_AMORT_DET through CDSRPPSAmortDet; the plan is
// found by its law (TFrmRPPSAmortDetalhe).
const DescricaoCadastro &descricaoRPPSAmortDetalhe();

// The load list of the bond's documents and movements, which go in the load of their bond whatever month
// they are kept under: "00" budget, "99" initial load, "01" to "12" the months. The registers whose month
// says which load sends the row list only the months some load sends (PeriodoRegistro).
QList<ItemLista> mesesCargaRPPS();
// The kinds of contribution of the owed and paid registers, storing "1" to "3".
QList<ItemLista> tiposContribuicaoRPPS();
// The reference periods of a kind of evaluation period: four quarters for kind "1", else two half-years.
QStringList periodosReferencia(const QString &tipoPeriodo);
