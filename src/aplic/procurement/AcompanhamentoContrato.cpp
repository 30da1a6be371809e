/*
 * Writes three XML files about contract documents: publications, follow-up reports and inspector
 * appointments. The first two share one routine, documentosDoMes, driven by a constant that holds
 * their differences and by a callback that fills their own fields; the third has its own query,
 * because it selects by the contract's signature date. Each generator hands the engine a file and
 * layout name, a function that exports the documents and returns the SELECT, and a function that
 * turns one result row into one line of the file. The layouts defined at registration must carry
 * the same names and fields that these row functions write.
 */
#include "AcompanhamentoContrato.h"

#include "CodigosConvenio.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "DocumentosContrato.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"
#include "SistemaArquivos.h"

using namespace TiposRet;

namespace
{

// Where the user is sent when an exported name has the wrong prefix.
const QString MENU_IMPRIMIR =
    QStringLiteral("Contas > Cad.Auxiliares > Contratos > Imprimir > Imprimir Doc. Para Contrato");

// The columns and joins of a file that lists documents of the month: the contract, its type, the matched
// amendment's term and the document's date and exported name.
const QString DOCUMENTOS_DO_MES =
    QStringLiteral(" FROM CONTRATOS A "
                   "INNER JOIN DOCUMENTOS_RTF B ON B.CHAVE = A.CODIGO "
                   "INNER JOIN MODELO_RTF C ON C.CODIGO = B.TIPO "
                   "LEFT JOIN CONTRATOSADITAMENTO D ON D.CONTRATO = B.CHAVE AND D.TERMO = B.TERMO "
                   "WHERE ");
// The month is this text's single placeholder, while the year comes from the database itself. With
// month 3 and MEXER 2017, a document of 15/03/2017 is taken and one of 15/03/2016 is not.
const QString MES_DO_DOCUMENTO =
    QStringLiteral(" AND EXTRACT(MONTH FROM B.DATADOC) = ? "
                   "AND EXTRACT(YEAR FROM B.DATADOC) = (SELECT CADCLI.MEXER FROM CADCLI)");

// What differs between the publication and the follow-up files.
struct ArquivoDocumentos {
    const char *arquivo;
    const char *layout;
    const DocumentosContrato::Exportacao &exportacao;
    // Goes straight before the amendment term in the SELECT, so it must end with a comma or be
    // empty.
    const char *colunas;          // the file's own select items
    // Follows WHERE directly and is followed by AND, so it starts without AND and would need
    // parentheses around an OR.
    const char *selecao;          // its court types (and contract types)
    const char *prefixo;          // what the exported name must begin with
    // Ends inside an open parenthesis: the contract number and the closing one are added when it
    // is logged.
    const char16_t *foraDoLayout; // the warning of a name that does not
};

// The selection admits court types 4 to 7 only, so the ELSE of the CASE stands for type 4 alone: 4
// gives '1', 7 gives '2', 5 and 6 give '3'. A type added to the selection but not to the CASE
// would go out as '1'.
const ArquivoDocumentos PUBLICACAO{
    "PUBLICACAO_CONTRATO.XML",
    "Publicacao_Contrato",
    DocumentosContrato::PUBLICACAO,
    "CASE WHEN C.CODIGO_TCE IN (5, 6) THEN '3' WHEN C.CODIGO_TCE = 7 THEN '2' ELSE '1' END AS PCONT_TIPO, "
    "A.VEICPUB AS PCONT_VEICCOMUNICACAO, ",
    "C.CODIGO_TCE IN (4, 5, 6, 7)",
    "PCONT",
    u"Nome do Arquivo PDF da Publicação do Contrato não está de acordo com o Layout do TCE-MT (Contrato Nº "
    u": "};
// Needs both a document of court type 3 and a contract of a listed type; a follow-up report of a
// contract of type 1, for instance, is left out. It adds no select items of its own.
const ArquivoDocumentos ACOMPANHAMENTO{
    "CONTRATO_ACOMPANHAMENTO.XML",
    "CONTRATO_ACOMPANHAMENTO",
    DocumentosContrato::ACOMPANHAMENTO,
    "",
    "C.CODIGO_TCE = 3 AND CAST(A.TIPOCO AS INTEGER) IN (2, 5, 6, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 21)",
    "CONTAC",
    u"Nome do Arquivo PDF do Contrato de Acompanhamento não esta de acordo com o Layout do TCE-MT (Contrato "
    u"Nº : "};

// The rows of a publication or follow-up file, up to its own fields: CONT_Numero, CONT_NumAditivo,
// CONT_Tipo, the document's date and its name, checked against the load folder.
void documentosDoMes(ContextoGeracao &c, const ArquivoDocumentos &a, const RegistroDaLinha &proprios)
{
    MotorGeracao &m = c.motor();
    // Exports before returning the query, since the row function looks for the exported PDFs in
    // the load folder. The month is the first parameter because its placeholder precedes the
    // entity condition, and ORDER BY has to stay last.
    const auto consulta = [&] {
        DocumentosContrato::exportar(m, a.exportacao);
        return FragmentoSQL{QStringLiteral("SELECT A.EMPRESA, A.CODIGO AS CONT_NUMERO, A.ANO AS CONT_ANO, "
                                           "CAST(A.TIPOCO AS INTEGER) AS CONT_TIPO, ") +
                                QString::fromLatin1(a.colunas) +
                                NumerosAditivos::termoComAno(QStringLiteral("D")) +
                                QStringLiteral(" AS CONT_NUMADITIVO, B.DATADOC, B.NOME_ARQDIGITAL_TCE") +
                                DOCUMENTOS_DO_MES + QString::fromLatin1(a.selecao) + MES_DO_DOCUMENTO,
                            {c.parametros().numeroMes()}} +
               c.daEntidade(QStringLiteral("A.EMPRESA")) +
               QStringLiteral(" ORDER BY A.CODIGO, B.NUMERO, B.TIPO");
    };
    const QString prefixo = QString::fromLatin1(a.prefixo);
    m.gerarArquivo(
        {QString::fromLatin1(a.arquivo), QString::fromLatin1(a.layout)}, consulta, [&](LinhaArquivo &l) {
            // A document whose term matches no amendment still comes through the LEFT JOIN, with
            // the amendment columns null.
            const NumerosContrato numeros = m.VerificaCONT_NumAditivo(
                DocumentosContrato::naturezaDoTermo(l.coluna(QStringLiteral("CONT_NUMADITIVO"))), true);
            const QString contrato = l.coluna(QStringLiteral("CONT_NUMERO"));
            const QString nome = l.coluna(QStringLiteral("NOME_ARQDIGITAL_TCE"));
            // Done only when the policy asks for the PDFs. The flag is raised around both messages
            // so that they count as warnings, and lowered afterwards; the line is written in
            // either case. The prefix is looked at only if the file exists, so a document gets at
            // most one of the two messages. The comparison is case-sensitive: for PCONT, a name
            // starting with "pcont" is reported.
            if (m.politica().procuraPDF) {
                c.motor().arquivoAtual().Advertencia = true;
                if (!SistemaArquivos::existeArquivo(c.motor().pastaCarga() + nome))
                    m.Log(DocumentosContrato::textoArquivoAusente(nome),
                          QStringLiteral("Contrato n.º ") + contrato, l.registro(),
                          m.codigo(1, QStringLiteral("Arquivo PDF")));
                else if (nome.left(prefixo.size()) != prefixo)
                    m.Log(QString::fromUtf16(a.foraDoLayout) + contrato + QLatin1Char(')'), MENU_IMPRIMIR,
                          l.registro(), m.codigo(2, QStringLiteral("Arquivo PDF")));
                c.motor().arquivoAtual().Advertencia = false;
            }
            l.acrescentar();
            l.texto(QStringLiteral("CONT_Numero"), numeros.VarContNumero, 16);
            l.texto(QStringLiteral("CONT_NumAditivo"), numeros.VarContNumAdit, 16);
            l.definir(QStringLiteral("CONT_Tipo"),
                      m.Ret(I, l.coluna(QStringLiteral("CONT_TIPO")), 0).toLongLong());
            // Must come after the row is appended, as the callback adds its fields to this same
            // row.
            proprios(l);
        });
}

} // namespace

void PUBLICACAO_CONTRATO(ContextoGeracao &c)
{
    // The publication medium is read from the contract, not the document, so several publications
    // of one contract in the month carry the same one. The widths here repeat those of the layout
    // and have to change with them.
    documentosDoMes(c, PUBLICACAO, [](LinhaArquivo &l) {
        l.data(QStringLiteral("PCONT_Data"), l.coluna(QStringLiteral("DATADOC")));
        l.texto(QStringLiteral("PCONT_Tipo"), l.coluna(QStringLiteral("PCONT_TIPO")), 1);
        l.texto(QStringLiteral("PCONT_VeicComunicacao"), l.coluna(QStringLiteral("PCONT_VEICCOMUNICACAO")),
                255);
        l.texto(QStringLiteral("PCONT_NomeArqPDF"), l.coluna(QStringLiteral("NOME_ARQDIGITAL_TCE")), 22);
    });
}

void CONTRATO_ACOMPANHAMENTO(ContextoGeracao &c)
{
    // The document's own date serves as the report date. The name is 23 wide here, against 22 in
    // the publication file.
    documentosDoMes(c, ACOMPANHAMENTO, [](LinhaArquivo &l) {
        l.data(QStringLiteral("CONTAC_DataRelatorio"), l.coluna(QStringLiteral("DATADOC")));
        l.texto(QStringLiteral("CONTAC_NomeArqPDF"), l.coluna(QStringLiteral("NOME_ARQDIGITAL_TCE")), 23);
    });
}

// A contract signed in March whose inspector document is dated April goes in the March load, not
// in April's.
void CONTRATO_FISCAL(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("CONTRATO_FISCAL.XML"), QStringLiteral("CONTRATO_FISCAL")},
        [&] {
            DocumentosContrato::exportar(m, DocumentosContrato::FISCAL);

            // Both fragments sit in the select list, ahead of the WHERE, so their parameters must
            // be bound before the month: placeholders are filled by position. The text after them
            // starts without a comma, so they have to bring their own.
            const FragmentoSQL cont = m.PreparaSQL_CONT_NUMADITIVO();
            const FragmentoSQL conv = m.PreparaSQL_CONV_NUMADITIVO();
            // By the contract's signature date: every inspector document of a contract signed in the month.
            return FragmentoSQL{
                       QStringLiteral(
                           "SELECT CT.EMPRESA, CV.NUMCONV AS CONV_NUMERO, CV.ANO AS ANOCONVENIO, "
                           "SUBSTRING(CT.CODIGO FROM 1 FOR 4) AS CONTRATO, CT.CODIGO AS CONT_NUMERO, "
                           "CT.ANO AS CONT_ANO, ") +
                           cont.texto + conv.texto +
                           QStringLiteral(
                               " CAST(CT.TIPOCO AS INTEGER) AS CONT_TIPO, CT.CPFLEG AS CG_IDENTIFICACAO, "
                               "CT.DTASSI AS CONTF_DATA, B.DATADOC AS CONTF_DATARELATORIO, "
                               "B.NOME_ARQDIGITAL_TCE AS CONTF_NOMEARQPDF "
                               "FROM CONTRATOS CT "
                               "INNER JOIN DOCUMENTOS_RTF B ON B.CHAVE = CT.CODIGO "
                               "INNER JOIN MODELO_RTF C ON C.CODIGO = B.TIPO") +
                           CodigosConvenio::juncaoConvenioDoContrato() +
                           QStringLiteral(
                               "WHERE EXTRACT(MONTH FROM CT.DTASSI) = ? "
                               "AND EXTRACT(YEAR FROM CT.DTASSI) = (SELECT CADCLI.MEXER FROM CADCLI) "
                               "AND C.CODIGO_TCE = 8"),
                       cont.parametros + conv.parametros + QVariantList{c.parametros().numeroMes()}} +
                   c.daEntidade(QStringLiteral("CT.EMPRESA")) +
                   QStringLiteral(" ORDER BY CT.CODIGO, B.NUMERO, B.TIPO");
        },
        [&](LinhaArquivo &l) {
            // The nature column comes from the prepared fragments and is passed on as it is,
            // without the naturezaDoTermo step of the other two files.
            const NumerosContrato numeros =
                m.VerificaCONT_NumAditivo(l.coluna(QStringLiteral("CONT_NATUREZA")), true);
            const QString fiscal = MascaraCnpjCpfCei(l.coluna(QStringLiteral("CG_IDENTIFICACAO")));
            // The flag is lowered first, so unlike the PDF messages this one is not logged as a
            // warning. The line is still written, with the identification empty.
            if (fiscal.isEmpty()) {
                c.motor().arquivoAtual().Advertencia = false;
                m.Log(QStringLiteral("CPF do Fiscal do Contrato não informado."),
                      QStringLiteral("Complete para o contrato: ") + l.coluna(QStringLiteral("CONT_NUMERO")),
                      l.registro(), m.codigo(1, QStringLiteral("CPF do Fiscal"), 4));
            }
            l.acrescentar();
            l.texto(QStringLiteral("CONT_Numero"), numeros.VarContNumero, 16);
            l.texto(QStringLiteral("CONT_NumAditivo"), numeros.VarContNumAdit, 16);
            l.definir(QStringLiteral("CONT_Tipo"),
                      m.Ret(I, l.coluna(QStringLiteral("CONT_TIPO")), 0).toLongLong());
            l.texto(QStringLiteral("CG_Identificacao"), fiscal, 20);
            l.definir(QStringLiteral("CONTF_TipoPeriodo"), 1);
            // Keeps the date and drops a time part: "2017-03-15T00:00:00" would give "2017-03-15".
            // It cannot be null here, since the query filters on its month and year.
            l.definir(QStringLiteral("CONTF_Data"), l.coluna(QStringLiteral("CONTF_DATA")).left(10));
            l.texto(QStringLiteral("CONTF_NOMEARQPDF"), l.coluna(QStringLiteral("CONTF_NOMEARQPDF")), 22);
        });
}

void registrarGeradoresAcompanhamentoContrato(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // Puts the three contract fields, which all three files begin with, ahead of the file's own,
    // so their widths are set in one place.
    const auto contrato = [](QList<DefCampo> proprios) {
        QList<DefCampo> campos{campoTexto(QStringLiteral("CONT_Numero"), 16),
                               campoTexto(QStringLiteral("CONT_NumAditivo"), 16),
                               campoInteiro(QStringLiteral("CONT_Tipo"))};
        return campos + proprios;
    };
    // The layout name must be the one the generator passes to gerarArquivo, which for this file is
    // in mixed case, unlike its registered name.
    dados.definirCampos(
        QStringLiteral("Publicacao_Contrato"),
        contrato({campoTexto(QStringLiteral("PCONT_Data"), 10), campoTexto(QStringLiteral("PCONT_Tipo"), 1),
                  campoTexto(QStringLiteral("PCONT_VeicComunicacao"), 255),
                  campoTexto(QStringLiteral("PCONT_NomeArqPDF"), 22)}));
    dados.definirCampos(QStringLiteral("CONTRATO_ACOMPANHAMENTO"),
                        contrato({campoTexto(QStringLiteral("CONTAC_DataRelatorio"), 10),
                                  campoTexto(QStringLiteral("CONTAC_NomeArqPDF"), 23)}));
    dados.definirCampos(QStringLiteral("CONTRATO_FISCAL"),
                        contrato({campoTexto(QStringLiteral("CG_Identificacao"), 20),
                                  campoInteiro(QStringLiteral("CONTF_TipoPeriodo")),
                                  campoTexto(QStringLiteral("CONTF_Data"), 10),
                                  campoTexto(QStringLiteral("CONTF_NOMEARQPDF"), 22)}));
    // Generators are registered under the file name without ".XML", while gerarArquivo receives it
    // with the extension.
    registro.registrarGerador(QStringLiteral("PUBLICACAO_CONTRATO"), PUBLICACAO_CONTRATO);
    registro.registrarGerador(QStringLiteral("CONTRATO_ACOMPANHAMENTO"), CONTRATO_ACOMPANHAMENTO);
    registro.registrarGerador(QStringLiteral("CONTRATO_FISCAL"), CONTRATO_FISCAL);
}
