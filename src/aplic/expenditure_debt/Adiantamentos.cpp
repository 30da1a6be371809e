/*
 * Generates the four advance files of the load, from commitments of type "AD", their refunds of
 * type "DA" and their accountings. Each generator reads the run's settings, then hands
 * gerarArquivo the file and layout names, a lambda that builds the query and a lambda that turns
 * one query row into one record. The row lambdas run their checks first, then append the record
 * and fill it, so a failed check is logged but the record is still written. SOLIC_NumProcesso
 * carries the advance's number and year in all four files. registrarGeradoresAdiantamentos
 * declares the layouts these lambdas fill and binds each generator to its name.
 */
#include "Adiantamentos.h"

#include "CodigosDespesa.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"

using CodigosDespesa::HISTORICO_EMPENHO;
using CodigosDespesa::Mensagem;
using CodigosDespesa::registrar;

using namespace TiposRet;

namespace
{

const char16_t *const MENU_MATRICULA =
    u"Módulo Contas > Cadastros Auxiliares > Fornecedores > Aba Outras Opções > Matricula";

// The registration check is the first of the files that only check it.
const Mensagem MATRICULA_ADIANTAMENTO{2, u"Matrícula do Fornecedor/Servidor", MENU_MATRICULA};
// Same wording and menu path as MATRICULA_ADIANTAMENTO; the two checks differ only in their
// leading number. ADIANTAMENTO uses the other one, the remaining generators use this one.
const Mensagem MATRICULA{1, u"Matrícula do Fornecedor/Servidor", MENU_MATRICULA};

// The columns every advance file reads of the advance (B), its supplier (E) and its allocation line (C):
// entity, commitment number and year, the supplier's registration and the advance type ("1" for consumer
// material, else "2").
const QString COLUNAS_ADIANTAMENTO =
    QStringLiteral("C.EMPRESA, B.NEMPG, EXTRACT(YEAR FROM B.DATAE) AS ANOEMPENHO, "
                   "SUBSTRING(E.MATRICULA FROM 1 FOR 10) AS PESS_MATRICULA, "
                   "CASE WHEN B.CATEC LIKE '3.3.90.30%' THEN '1' ELSE '2' END AS ADTO_TIPO");

// The accountings of advances of the month (A), with the advance, its allocation line and its supplier,
// and the entity of the line.
const QString PRESTACOES = QStringLiteral(" FROM DESPESAD A "
                                          "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                                          "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                                          "LEFT JOIN DESFOR E ON E.codif = B.codif ");
// Expands to "C.EMPRESA + 0 * B.PKEMP". It is built during static initialisation by a function of
// another source file, which works because empresaDaFicha uses nothing but its arguments and
// literals. If that function came to read a static object of its own file, the initialisation
// order would no longer be certain.
const QString ENTIDADE = CodigosDespesa::empresaDaFicha(QStringLiteral("C"), QStringLiteral("B"));

// The registration of the current row, logging the common error when the supplier has none.
QString matricula(MotorGeracao &m, const Mensagem &msg)
{
    // The row is taken from CdsGeral and not passed in, so this may be called only while
    // gerarArquivo is on the row being written, and the query must select both PESS_MATRICULA and
    // NEMPG.
    TabelaMemoria &g = m.CdsGeral();
    const QString r = CodigosDespesa::matriculaServidor(g.texto(QStringLiteral("PESS_MATRICULA")));
    // An empty registration is logged and still returned, so the caller writes the record with
    // PESS_Matricula empty instead of dropping it.
    if (r.isEmpty()) {
        const QString resto = QStringLiteral(" do Fornecedor/Servidor não pode ser vazia (Empenho n.º ") +
                              g.texto(QStringLiteral("NEMPG")) + QLatin1Char(')');
        // The same sentence goes out twice, the first text with "Matricula" unaccented and the
        // second with "Matrícula"; keeping the common tail in resto stops the two from drifting
        // apart.
        registrar(m, msg, QStringLiteral("Matricula") + resto, QStringLiteral("Matrícula") + resto);
    }
    return r;
}

} // namespace

// Writes one record for each advance commitment dated in the load's month. The supplier is
// left-joined, so an advance without one stays in the file and is caught by the registration
// check, while the inner join on DESDIS drops a commitment that has no allocation line.
void ADIANTAMENTO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    // Built once from the load's parameters, not from each advance's date, so every record of the
    // file carries the same limit date.
    const QString limite = PegaDia(c.parametros().mes(), c.parametros().ano()) + QLatin1Char('/') +
                           c.parametros().mes() + QLatin1Char('/') + c.parametros().ano();
    // The lambdas capture m, c and limite by reference, so they are valid only until this function
    // returns; gerarArquivo has to be done with them by then.
    m.gerarArquivo(
        {QStringLiteral("ADIANTAMENTO.XML"), QStringLiteral("Adiantamento")},
        [&] {
            // The authorising law is the earliest law of nature "09-Adiantamento" published by the commitment
            // date.
            const QString lei =
                QStringLiteral("(SELECT FIRST 1 T.%1 FROM TCEMT_LEI T "
                               "  WHERE T.NATUREZA = '09-Adiantamento' AND T.LEI_DATAPUBLICACAO <= B.DATAE "
                               "  ORDER BY T.LEI_DATAPUBLICACAO ASC) AS %2");
            // The lei template is filled twice because a scalar subselect gives a single column:
            // once for the law's number and once for its year. Both are null when no such law was
            // published by the commitment date. PRODU is cut to 120 characters here, the width
            // that ADTO_Objetivo has in the layout.
            return QStringLiteral("SELECT   ") + COLUNAS_ADIANTAMENTO +
                   QStringLiteral(", B.DATAE AS ADTO_DATA, B.VADEM AS ADTO_VALOR, "
                                  "CAST(SUBSTRING(B.PRODU FROM 1 FOR 120) AS VARCHAR(120)) AS ADTO_OBJETIVO, "
                                  "C.ORGAO, C.UNIDADE, ") +
                   lei.arg(QStringLiteral("LEI_NUMERO"), QStringLiteral("LEI_NUMERO")) +
                   QStringLiteral(",   ") + lei.arg(QStringLiteral("LEI_ANO"), QStringLiteral("LEI_ANO")) +
                   QStringLiteral(" FROM DESPES B "
                                  "LEFT JOIN DESFOR E ON E.codif = B.codif "
                                  "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                                  "WHERE B.TPEM = 'AD' AND ") +
                   CodigosDespesa::mesEEntidade(QStringLiteral("B.DATAE"), QStringLiteral("C.EMPRESA"), c) +
                   QStringLiteral(" ORDER BY B.DATAE, B.NEMPG");
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &g = l.consulta();
            TabelaMemoria &t = l.registros();
            const QString objetivo = l.coluna(QStringLiteral("ADTO_OBJETIVO"));
            // The test trims, so a history made only of blanks is logged like an empty one; the
            // untrimmed text is still what goes into the record.
            if (objetivo.trimmed().isEmpty())
                registrar(m, HISTORICO_EMPENHO,
                          QStringLiteral("Histórico do Empenho não pode ser vazia (Empenho n.º ") +
                              l.coluna(QStringLiteral("NEMPG")) + QLatin1Char(')'));
            const QString pessoa = matricula(m, MATRICULA_ADIANTAMENTO);
            // LEI_Numero below receives what VerificaLEI returns, not the column as read, so the
            // call is part of building the record and not only a check.
            const QString numeroLei = m.VerificaLEI(
                QStringLiteral("LEI"), l.coluna(QStringLiteral("LEI_NUMERO")), true, QStringLiteral("09"),
                l.coluna(QStringLiteral("EMPRESA")), l.coluna(QStringLiteral("LEI_ANO")));

            // The row number is kept because definirEmpenho, at the end, writes through the
            // records table and a row index and not through the LinhaArquivo.
            const int r = l.acrescentar();
            // Eleven digits, the slash and a four-digit year fill exactly the 16 characters that
            // the layout gives this field.
            l.definir(QStringLiteral("SOLIC_NumProcesso"), CodigosDespesa::numeroProcesso(g));
            l.definir(QStringLiteral("PESS_Matricula"), pessoa);
            l.definir(QStringLiteral("ADTO_Tipo"), l.coluna(QStringLiteral("ADTO_TIPO")));
            l.data(QStringLiteral("ADTO_Data"), l.coluna(QStringLiteral("ADTO_DATA")));
            // Already day/month/year text, so it is set as it stands, whereas the date read from
            // the query goes through l.data.
            l.definir(QStringLiteral("ADTO_DataLimite"), limite);
            l.valor(QStringLiteral("ADTO_Valor"), l.coluna(QStringLiteral("ADTO_VALOR")));
            l.texto(QStringLiteral("ADTO_Objetivo"), objetivo, 120);
            l.texto(QStringLiteral("LEI_Numero"), numeroLei, 10);
            // The layout has a decree field but the query reads no decree, so it is left empty in
            // each record.
            l.definir(QStringLiteral("DECR_Numero"), QString());
            // Fills ORG_Codigo, UNOR_Codigo and EMP_Numero. The number must be passed already
            // formatted: six digits, the slash and four year digits make the 11 characters of
            // EMP_Numero.
            CodigosDespesa::definirEmpenho(
                t, r, c, l.coluna(QStringLiteral("ORGAO")), l.coluna(QStringLiteral("UNIDADE")),
                CodigosDespesa::numeroEmpenho(l.coluna(QStringLiteral("NEMPG")),
                                              l.coluna(QStringLiteral("ANOEMPENHO"))));
        });
}

// Writes one record for each refund dated in the load's month. The number and year come from the
// advance (C), so the process number matches the one in ADIANTAMENTO.XML; the supplier, allocation
// line, type, date and amount come from the refund (B).
void DEVOLUCAO_ADIANTAMENTO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    // Both the user's option and the engine's policy must allow it; with either one off, each
    // refund keeps its own date.
    const bool fimDoMes = c.opcoes().CheckData31 && m.politica().devolucaoNoFimDoPeriodo;
    // The day comes from the load's parameters here, not from PegaDia as in ADIANTAMENTO.
    const QString ultimoDia = c.parametros().dia() + QLatin1Char('/') + c.parametros().mes() +
                              QLatin1Char('/') + c.parametros().ano();
    // The amount is reported without its sign: a refund stored as -150.00 comes out as 150.00, and
    // one stored as 150.00 is unchanged. The EXISTS test, unlike a join to DESPESAD, cannot
    // multiply a refund whose advance has several accountings.
    m.gerarArquivo(
        {QStringLiteral("DEVOLUCAO_ADIANTAMENTO.XML"), QStringLiteral("Devolucao_Adiantamento")},
        [&] {
            // B is the refund, C the advance it returns. The refund is listed when its advance has an
            // accounting, once however many accounting rows the advance has.
            return QStringLiteral("SELECT D.EMPRESA, C.NEMPG, EXTRACT(YEAR FROM C.DATAE) AS ANOEMPENHO, "
                                  "SUBSTRING(E.MATRICULA FROM 1 FOR 10) AS PESS_MATRICULA, "
                                  "CASE WHEN B.CATEC LIKE '3.3.90.30%' THEN '1' ELSE '2' END AS ADTO_TIPO, "
                                  "B.NEMPG AS DVADTO_NUMDOCUMENTO, '2' AS DVADTO_TIPODOCUMENTO, "
                                  "B.DATAE AS DVADTO_DATA, "
                                  "CASE WHEN B.VADEM < 0 THEN B.VADEM * -1 ELSE B.VADEM END AS DVADTO_VALOR "
                                  "FROM DESPES B "
                                  "INNER JOIN DESPES C ON C.PKEMP = B.PKEMPA "
                                  "INNER JOIN DESDIS D ON D.FICHA = B.FICHA "
                                  "LEFT JOIN DESFOR E ON E.codif = B.codif "
                                  "WHERE B.TPEM = 'DA' "
                                  "AND EXISTS (SELECT 1 FROM DESPESAD A WHERE A.PKEMP = B.PKEMPA) "
                                  "AND ") +
                   CodigosDespesa::mesEEntidade(QStringLiteral("B.DATAE"), QStringLiteral("D.EMPRESA"), c) +
                   QStringLiteral(" ORDER BY B.DATAE, B.NEMPG");
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &g = l.consulta();
            const QString pessoa = matricula(m, MATRICULA);
            l.acrescentar();
            l.definir(QStringLiteral("SOLIC_NumProcesso"), CodigosDespesa::numeroProcesso(g));
            l.definir(QStringLiteral("PESS_Matricula"), pessoa);
            l.definir(QStringLiteral("ADTO_Tipo"), l.coluna(QStringLiteral("ADTO_TIPO")));
            // Only the reported date is replaced. The refunds are still selected and ordered by
            // their real date, B.DATAE.
            l.data(QStringLiteral("DVADTO_Data"),
                   fimDoMes ? ultimoDia : l.coluna(QStringLiteral("DVADTO_DATA")));
            l.definir(QStringLiteral("DVADTO_TipoDocumento"),
                      l.coluna(QStringLiteral("DVADTO_TIPODOCUMENTO")));
            // This is the refund's own commitment number, while SOLIC_NumProcesso above names the
            // advance that it returns.
            l.texto(QStringLiteral("DVADTO_NumDocumento"), l.coluna(QStringLiteral("DVADTO_NUMDOCUMENTO")),
                    10);
            l.valor(QStringLiteral("DVADTO_Valor"), l.coluna(QStringLiteral("DVADTO_VALOR")));
        });
}

// Writes one record for each accounting row whose DTPRESTACAO falls in the load's month, whatever
// the date of the advance. The process number keeps the advance's year: advance 7 of December 2016
// accounted for in January 2017 is written as "00000000007/2016".
void PRESTACAO_CONTAS_ADIANTAMENTO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("PRESTACAO_CONTAS_ADIANTAMENTO.XML"),
         QStringLiteral("Prestacao_Contas_Adiantamento")},
        [&] {
            // The advance (B.PKEMP) orders the accountings of advances that share a number.
            const FragmentoSQL mes =
                CodigosDespesa::mesEEntidade(QStringLiteral("A.DTPRESTACAO"), ENTIDADE, c);
            // The text and its bound values must travel together, because the month in mes.texto
            // is a "?" placeholder. Nothing else in this statement binds a value, so
            // mes.parametros is the whole list; a new placeholder placed before mes.texto would
            // need its value in front.
            return FragmentoSQL{QStringLiteral("SELECT ") + COLUNAS_ADIANTAMENTO +
                                    QStringLiteral(",   A.DTPRESTACAO") + PRESTACOES +
                                    QStringLiteral("WHERE B.TPEM = 'AD' AND ") + mes.texto +
                                    QStringLiteral(" ORDER BY A.DTPRESTACAO, B.NEMPG, A.NUMSUB, B.PKEMP"),
                                mes.parametros};
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &g = l.consulta();
            const QString pessoa = matricula(m, MATRICULA);
            l.acrescentar();
            l.definir(QStringLiteral("SOLIC_NumProcesso"), CodigosDespesa::numeroProcesso(g));
            l.definir(QStringLiteral("PESS_Matricula"), pessoa);
            l.definir(QStringLiteral("ADTO_Tipo"), l.coluna(QStringLiteral("ADTO_TIPO")));
            l.data(QStringLiteral("PCAD_Data"), l.coluna(QStringLiteral("DTPRESTACAO")));
            // The approval flag is the same constant in each record, and the two text fields after
            // it stay empty; no column of the query feeds them.
            l.definir(QStringLiteral("PCAD_Aprovada"), S);
            l.definir(QStringLiteral("PCAD_MotivoNaoAprovacao"), QString());
            l.definir(QStringLiteral("PCAD_Providencias"), QString());
        });
}

// Writes one record for each document of the month's accountings. The left join keeps an
// accounting that has no documents, so two accountings with three documents and none give four
// records.
void PRESTACAO_CONTAS_ADIANT_DOC(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    // Decides only whether a missing registration is logged for this file; the value written is
    // the same either way.
    const bool verificaMatricula = m.politica().matriculaNosDocumentosDoAdiantamento;
    m.gerarArquivo(
        {QStringLiteral("PRESTACAO_CONTAS_ADIANT_DOC.XML"), QStringLiteral("PRESTACAO_CONTAS_ADIANT_DOC")},
        [&] {
            // The advance (B.PKEMP) orders the documents of advances that share a number.
            const FragmentoSQL mes =
                CodigosDespesa::mesEEntidade(QStringLiteral("A.DTPRESTACAO"), ENTIDADE, c);
            // Documents are matched on both PKEMP and NUMSUB, since an advance can have several
            // accountings; with PKEMP alone each accounting would repeat the documents of the
            // others.
            return FragmentoSQL{
                QStringLiteral("SELECT   ") + COLUNAS_ADIANTAMENTO +
                    QStringLiteral(
                        ",   A.DTPRESTACAO,   D.DOCUM,   D.TIPODOC,   D.CPF_CNPJ_NF,   D.NOME,   D.PRODU "
                        "AS OBJETO,   D.TOTAL") +
                    PRESTACOES +
                    QStringLiteral(" LEFT JOIN DESPESADDOC D ON D.PKEMP = A.PKEMP and D.NUMSUB = A.NUMSUB "
                                   "WHERE B.TPEM = 'AD' AND ") +
                    mes.texto +
                    QStringLiteral(" ORDER BY A.DTPRESTACAO, B.NEMPG, A.NUMSUB, D.DOCUM, B.PKEMP"),
                mes.parametros};
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &g = l.consulta();
            // Both branches read PESS_MATRICULA and format it with matriculaServidor. The first
            // also logs an empty result, which would otherwise come once for every document of the
            // same advance.
            const QString pessoa =
                verificaMatricula
                    ? matricula(m, MATRICULA)
                    : CodigosDespesa::matriculaServidor(l.coluna(QStringLiteral("PESS_MATRICULA")));
            // Only the first character counts. A null or empty type, or one that starts with a
            // blank, becomes "9", which is also what an accounting without documents gets.
            QString tipo = l.coluna(QStringLiteral("TIPODOC")).left(1);
            if (tipo.trimmed().isEmpty())
                tipo = QStringLiteral("9");
            // A type that is not a digit is the row's error, not the run's: the record goes without it.
            const std::optional<qlonglong> tipoDocumento =
                m.inteiroOuErro(tipo, QStringLiteral("PCADDOC_TipoDocumento"),
                                QStringLiteral("Módulo Contas > Prestação de Contas > 1 - Adiantamentos"));
            // The number in CPF_CNPJ_NF is reported only for type "1"; for any other type the
            // field stays empty even when the column is filled.
            const QString documento = tipo == QLatin1String("1")
                                          ? MascaraCnpjCpfCei(l.coluna(QStringLiteral("CPF_CNPJ_NF")))
                                          : QString();

            l.acrescentar();
            l.definir(QStringLiteral("SOLIC_NumProcesso"), CodigosDespesa::numeroProcesso(g));
            l.definir(QStringLiteral("PESS_Matricula"), pessoa);
            l.texto(QStringLiteral("PCADDOC_NumDocumento"), l.coluna(QStringLiteral("DOCUM")), 44);
            // The optional is tested for presence, not for its value, so a type of 0 would still
            // be written; only a type that could not be read becomes a null field.
            l.definir(QStringLiteral("PCADDOC_TipoDocumento"),
                      tipoDocumento ? QVariant(*tipoDocumento) : QVariant());
            l.definir(QStringLiteral("ADTO_Tipo"), l.coluna(QStringLiteral("ADTO_TIPO")));
            l.data(QStringLiteral("PCAD_Data"), l.coluna(QStringLiteral("DTPRESTACAO")));
            l.texto(QStringLiteral("PCADDOC_CPF_CNPJ"), documento, 20);
            l.texto(QStringLiteral("PCADDOC_Credor"), l.coluna(QStringLiteral("NOME")), 80);
            l.texto(QStringLiteral("PCADDOC_ObjetoDespesa"), l.coluna(QStringLiteral("OBJETO")), 255);
            l.valor(QStringLiteral("PCADDOC_Valor"), l.coluna(QStringLiteral("TOTAL")));
        });
}

// Must run before the generators are used: the layout names declared here are the second names
// passed to gerarArquivo, and the field names are those the row lambdas set, so renaming one side
// means renaming the other.
void registrarGeradoresAdiantamentos(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // Dates and amounts are declared as text, 10 characters for a day/month/year date and 17 for
    // an amount. The last three fields are the ones that definirEmpenho fills.
    dados.definirCampos(
        QStringLiteral("Adiantamento"),
        {campoTexto(QStringLiteral("SOLIC_NumProcesso"), 16),
         campoTexto(QStringLiteral("PESS_Matricula"), 10), campoTexto(QStringLiteral("ADTO_Tipo"), 1),
         campoTexto(QStringLiteral("ADTO_Data"), 10), campoTexto(QStringLiteral("ADTO_DataLimite"), 10),
         campoTexto(QStringLiteral("ADTO_Valor"), 17), campoTexto(QStringLiteral("ADTO_Objetivo"), 120),
         campoTexto(QStringLiteral("LEI_Numero"), 10), campoTexto(QStringLiteral("DECR_Numero"), 10),
         campoTexto(QStringLiteral("ORG_Codigo"), 2), campoTexto(QStringLiteral("UNOR_Codigo"), 3),
         campoTexto(QStringLiteral("EMP_Numero"), 11)});
    // DVADTO_NumDocumento is 10 wide here and is cut to 10 in the row lambda; the two limits have
    // to change together.
    dados.definirCampos(
        QStringLiteral("Devolucao_Adiantamento"),
        {campoTexto(QStringLiteral("SOLIC_NumProcesso"), 16),
         campoTexto(QStringLiteral("PESS_Matricula"), 10), campoTexto(QStringLiteral("ADTO_Tipo"), 1),
         campoTexto(QStringLiteral("DVADTO_Data"), 10), campoTexto(QStringLiteral("DVADTO_TipoDocumento"), 1),
         campoTexto(QStringLiteral("DVADTO_NumDocumento"), 10),
         campoTexto(QStringLiteral("DVADTO_Valor"), 17)});
    dados.definirCampos(
        QStringLiteral("Prestacao_Contas_Adiantamento"),
        {campoTexto(QStringLiteral("SOLIC_NumProcesso"), 16),
         campoTexto(QStringLiteral("PESS_Matricula"), 10), campoTexto(QStringLiteral("ADTO_Tipo"), 1),
         campoTexto(QStringLiteral("PCAD_Data"), 10), campoTexto(QStringLiteral("PCAD_Aprovada"), 1),
         campoTexto(QStringLiteral("PCAD_MotivoNaoAprovacao"), 250),
         campoTexto(QStringLiteral("PCAD_Providencias"), 250)});
    // PCADDOC_TipoDocumento is the only integer field of the four layouts, which is why its
    // generator converts the type and may leave it null. The widths 44, 20, 80 and 255 repeat the
    // limits passed to l.texto.
    dados.definirCampos(
        QStringLiteral("PRESTACAO_CONTAS_ADIANT_DOC"),
        {campoTexto(QStringLiteral("SOLIC_NumProcesso"), 16),
         campoTexto(QStringLiteral("PESS_Matricula"), 10),
         campoTexto(QStringLiteral("PCADDOC_NumDocumento"), 44),
         campoInteiro(QStringLiteral("PCADDOC_TipoDocumento")), campoTexto(QStringLiteral("ADTO_Tipo"), 1),
         campoTexto(QStringLiteral("PCAD_Data"), 10), campoTexto(QStringLiteral("PCADDOC_CPF_CNPJ"), 20),
         campoTexto(QStringLiteral("PCADDOC_Credor"), 80),
         campoTexto(QStringLiteral("PCADDOC_ObjetoDespesa"), 255),
         campoTexto(QStringLiteral("PCADDOC_Valor"), 17)});
    // The keys are the XML file names without their extension.
    registro.registrarGerador(QStringLiteral("ADIANTAMENTO"), ADIANTAMENTO);
    registro.registrarGerador(QStringLiteral("DEVOLUCAO_ADIANTAMENTO"), DEVOLUCAO_ADIANTAMENTO);
    registro.registrarGerador(QStringLiteral("PRESTACAO_CONTAS_ADIANTAMENTO"), PRESTACAO_CONTAS_ADIANTAMENTO);
    registro.registrarGerador(QStringLiteral("PRESTACAO_CONTAS_ADIANT_DOC"), PRESTACAO_CONTAS_ADIANT_DOC);
}
