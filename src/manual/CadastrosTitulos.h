#pragma once

#include "DescricaoCadastro.h"

class TabelaMemoria;

// The registers of the own pension fund's public bonds (menu branch "19.00 - RPPS (Titulos Públicos)"), all
// of the newer generation with CODIGO given by the database. The bond rows are the parent of the custodian,
// document and movement rows, which point to them by CODIGOTITULO.

// "Títulos Públicos": TCEMT_RPPS_TITULO through cdsRPPSTitulo; the bond types come from the court table
// TIPO_TITULO_PUBLICO when the form is shown (TFrmRPPSTitulo).
const DescricaoCadastro &descricaoRPPSTitulo();
// "Títulos Públicos Custodiante": TCEMT_RPPS_TITULO_CUSTO through CdsRPPSTitulo_Custodiante.
const DescricaoCadastro &descricaoRPPSTituloCustodiante();
// "Títulos Públicos Documentos": TCEMT_RPPS_TITULO_DOC through cdsRPPSTitulo_Doc; the document types
// 120 to 122 come from the court table TIPO_DOCUMENTO_DIVERSO when the form is shown.
const DescricaoCadastro &descricaoRPPSTituloDoc();
// "Títulos Públicos Movimentação": TCEMT_RPPS_TITULO_MOV through cdsRPPSTitulo_Mov.
const DescricaoCadastro &descricaoRPPSTituloMov();

// The authorisation number of a bond or of a movement, as the field is left: the text before "/" and the
// text after it, each without blanks, zero-filled on the left to 5 and 4 characters and joined by "/"
// (without "/", the number is empty and the whole text is the year). Always accepted.
bool NormalizaNumeroTitulo(QString &texto);
// The name of a bond's attached PDF: prefix, year, month and the digits of the document number
// zero-filled to at least 5, then ".PDF" (no "_" between month and number).
QString nomeAnexoTitulo(const QString &prefixo, const QString &ano, const QString &mes,
                        const QString &numero);
// The document types a bond document may have: the entries of the court table whose trimmed code is 120,
// 121 or 122, in file order; the text is the first 60 characters of the trimmed description, the value
// the trimmed code.
QList<ItemLista> tiposDocumentoTitulo(const TabelaMemoria &tipos);
