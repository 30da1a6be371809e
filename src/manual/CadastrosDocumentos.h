#pragma once

#include "DescricaoCadastro.h"

// The registers of menu branch "15.00 - Documentos", of the older generation: the court's document type of
// each procurement or contract document model (MODELO_RTF, rows of the accounting suite only changed here)
// and the miscellaneous documents sent with the loads (TCEMT_DOCDIVERSOS).

// "Parametrização dos Documentos para Licitação": the models of CONTROLE "LICITACAO" or none; the court
// type list comes from PROC_LICIT_TIPO_DOCUMENTO when the form is shown (TFrmParamDocumento).
const DescricaoCadastro &descricaoParamDocumento();
// "Parametrização dos Documentos para Contrato": the models of CONTROLE "CONTRATO".
const DescricaoCadastro &descricaoParamDocumentoContrato();
// "Documentos Diversos": TCEMT_DOCDIVERSOS through CdsDocDiv (TFrmDocumentosDiversos).
const DescricaoCadastro &descricaoDocumentosDiversos();

// The fixed court types of a contract document model, from "00 - Nenhum (Deixar vazio)" to "09".
QStringList tiposDocumentoContrato();
// The stored court type of a chosen entry of a model's list: its leading code; none (null) for no entry,
// for "00" or for an entry without a code.
QVariant codigoTceDoItem(const QString &item);

// The rule on the report period of a miscellaneous document, by its type (the digits of the first three
// characters of the chosen entry): the message of the first rule broken and the column to focus
// ("TIPO_PERIODO" or "NRO_PERIODO"); an empty message when the period fits the type.
struct FalhaPeriodo {
    QString mensagem;
    QString coluna;
};
FalhaPeriodo conferirPeriodoDocumento(const QString &tipoDocumento, const QString &tipoPeriodo,
                                      const QString &numeroPeriodo);
// A publication date as typed ("dd/mm/yyyy"): blank, or a real date.
bool dataPublicacaoValida(const QString &texto);
