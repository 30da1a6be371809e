/*
 * Writes the contracts file, joining each contract to its documents, legal responsible,
 * procurement, agreement and amendments in force. Before the query is returned, contracts signed
 * in the month without a document are logged and the documents are exported. The row writer then
 * derives the numbers, dates, names, file names and value that go into the file, most of them
 * depending on the contract's nature. Most row checks run only under the policy verificaContrato,
 * while the warnings about several agreements or several names are given in either case. No check
 * holds a row back.
 */
#include "Contrato.h"

#include "CodigosAplic.h"
#include "CodigosConvenio.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "DocumentosContrato.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "ProvedorDados.h"
#include "RegistroGeradores.h"
#include "SistemaArquivos.h"
#include "TiposCarga.h"

using namespace TiposRet;

namespace
{

// The paths tell the user where to correct the data; a check passes the one for the screen its
// value comes from.
const QString MENU_11 = QStringLiteral("Entre no Módulo Contas > Cadastros Auxiliares > 11 - Contratos");
const QString MENU_11_SEM_ENTRE = QStringLiteral("Módulo Contas > Cadastros Auxiliares > 11 - Contratos");
const QString MENU_12 = QStringLiteral("Módulo Contas > Cadastros Auxiliares > 12 - Contratos");
const QString MENU_PARECER = QStringLiteral(
    "Módulo Compras > 04 - Licitações > 04.01 - Abrir Licitação por Solicitação > Aba Parecer");
const QString MENU_FORNECEDORES = QStringLiteral("Módulo Contas > Cadastros Auxiliares > 3 - Fornecedores");
const QString MENU_CONVENIOS_DO_CONTRATO =
    QStringLiteral("Módulo Contas > Cadastros Auxiliares > 8 - Convênios");
// The subject shared by the message codes here. Numbers 1 to 8 are taken: 1 missing document, 2 to
// 5 empty fields, 6 missing file, 7 several registrations, 8 several agreements. A new check needs
// a number of its own.
const QString ASSUNTO = QStringLiteral("Contrato");

// The month of the load as a year-and-month number (201701), against which the amendments in force are
// chosen: launched up to it and closing in it or later.
const QString VIGENTE = QStringLiteral(
    "EXTRACT(YEAR FROM CA.DTLAN) * 100 + EXTRACT(MONTH FROM CA.DTLAN) <= ? "
    "AND EXTRACT(YEAR FROM CA.DATAENCERRAMENTO) * 100 + EXTRACT(MONTH FROM CA.DATAENCERRAMENTO) >= ?");

// The document rows of the month and exercise (X the document alias).
const QString DOCUMENTO_DO_MES = QStringLiteral(
    "EXTRACT(MONTH FROM X.DATADOC) = ? AND EXTRACT(YEAR FROM X.DATADOC) = (SELECT CADCLI.MEXER FROM CADCLI)");

// The contracts signed in the month of the exercise without a document of the month: any contract,
// amendment or legal-basis document for the form's run; a PDF legal-basis document for the headless one,
// which reports them under its own code and text.
void contratosSemDocumento(MotorGeracao &m)
{
    ContextoGeracao &c = m.ctx();
    const bool completo = m.politica().verificaContrato;
    // Only a document dated in the month counts: a contract signed in March whose document is
    // dated April is reported in March. The parameters follow the text, first the month of the
    // document inside NOT EXISTS, then the month of signing, then the entity.
    const TabelaMemoria t = ProvedorDados::consultar(
        m.banco(),
        QStringLiteral(
            "SELECT A.CODIGO "
            "FROM CONTRATOS A "
            "WHERE NOT EXISTS (SELECT 1 FROM DOCUMENTOS_RTF X INNER JOIN MODELO_RTF Y ON Y.CODIGO = X.TIPO "
            "  WHERE ") +
            (completo ? QStringLiteral("Y.CODIGO_TCE IN (1, 2, 9)")
                      : QStringLiteral("Y.CODIGO_TCE = 9 AND X.TPARQDIGITAL = 'PDF'")) +
            QStringLiteral(" AND X.CHAVE = A.CODIGO AND ") + DOCUMENTO_DO_MES +
            QStringLiteral(") AND EXTRACT(MONTH FROM A.DTASSI) = ? "
                           "AND EXTRACT(YEAR FROM A.DTASSI) = (SELECT CADCLI.MEXER FROM CADCLI) "
                           "AND A.EMPRESA = ? "
                           "ORDER BY A.CODIGO"),
        {c.parametros().numeroMes(), c.parametros().numeroMes(), c.parametros().entidade()});
    for (int i = 0; i < t.quantidade(); ++i) {
        // Cleared before each Log so that the message counts as an error. There is no file row to
        // point at yet, so the contract's position in this list, from 1, is given instead.
        c.motor().arquivoAtual().Advertencia = false;
        const QString codigo = t.texto(i, 0);
        if (completo)
            m.Log(QStringLiteral("Não foi informado o Arquivo para o Contrato ") + codigo, MENU_11, i + 1,
                  m.codigo(1, ASSUNTO));
        else
            m.Log(QStringLiteral("Não foi informado o Arquivo PDF para o Contrato ") + codigo, MENU_12, i + 1,
                  {QStringLiteral("CONTRATOS.00001"), ASSUNTO});
    }
}

// The registered person whose CPF or CNPJ is the contract's CPFLEG, the legal responsible whose name the file
// sends. One person can be registered twice under one document (DESFOR's key is CODIF), and a join on the
// document would send the contract once per registration: the first registration that has a name (lowest
// CODIF) answers; registrations with different names are warned about (avisarCadastrosDoResponsavel).
const QString RESPONSAVEL_JURIDICO =
    QStringLiteral("(SELECT FIRST 1 BX.CODIF FROM DESFOR BX WHERE BX.INSMF = CT.CPFLEG "
                   "  ORDER BY CASE WHEN TRIM(COALESCE(BX.NOME, '')) <> '' THEN 0 ELSE 1 END, BX.CODIF) ");

// Registrations of the contract's legal responsible under different names: the court reads one of them, the
// first by the rule of RESPONSAVEL_JURIDICO; the warning names every registration and the one sent.
void avisarCadastrosDoResponsavel(MotorGeracao &m, const QString &documento, const QString &numero)
{
    // Sorted by the rule of RESPONSAVEL_JURIDICO, named registrations first and then by CODIF, so
    // that row 0 is the registration the contract query joined. The two orders have to change
    // together, or the warning would name a different registration from the one sent.
    const TabelaMemoria t = ProvedorDados::consultar(
        m.banco(),
        QStringLiteral("SELECT CODIF, NOME FROM DESFOR WHERE INSMF = ? "
                       "ORDER BY CASE WHEN TRIM(COALESCE(NOME, '')) <> '' THEN 0 ELSE 1 END, CODIF"),
        {documento});
    QStringList cadastros;
    // Registrations without a name are not listed, since they cannot compete for the name that is
    // sent.
    for (int i = 0; i < t.quantidade(); ++i)
        if (!t.texto(i, 1).trimmed().isEmpty())
            cadastros << t.texto(i, 0) + QStringLiteral(" - ") + t.texto(i, 1).trimmed();
    // With two names or more, row 0 exists and has a name, which the message below relies on.
    if (cadastros.size() < 2)
        return;
    // The flag stays on after the message, so every function here that logs sets it for itself
    // first.
    m.arquivoAtual().Advertencia = true;
    m.Log(QStringLiteral("CPF/CNPJ ") + documento +
              QStringLiteral(" do Responsável Jurídico do Contrato cadastrado mais de uma vez com nomes "
                             "diferentes (") +
              cadastros.join(QStringLiteral("; ")) + QStringLiteral("): enviado o nome do cadastro ") +
              t.texto(0, 0) + QStringLiteral(", ") + t.texto(0, 1).trimmed() +
              QStringLiteral(" (Contrato: ") + numero + QLatin1Char(')'),
          MENU_FORNECEDORES, m.registroAtual(), m.codigo(7, ASSUNTO));
}

// A contract that several agreements name: the file carries the first (CodigosConvenio::
// juncaoConvenioDoContrato); the warning names them all and the one sent.
void avisarConveniosDoContrato(MotorGeracao &m, const QString &codigo, const QString &enviado)
{
    // CADCONV.NUMERO is compared with the contract's raw code, which is why the caller passes the
    // column CONT_NUMERO and not the number worked out for the file.
    const TabelaMemoria t = ProvedorDados::consultar(
        m.banco(),
        QStringLiteral("SELECT CONVENIO, NUMCONV, ANO FROM CADCONV WHERE NUMERO = ? ORDER BY CONVENIO"),
        {codigo});
    QStringList convenios;
    for (int i = 0; i < t.quantidade(); ++i)
        convenios << QStringLiteral("código ") + t.texto(i, 0) + QStringLiteral(", nº ") + t.texto(i, 1) +
                         QLatin1Char('/') + t.texto(i, 2);
    m.arquivoAtual().Advertencia = true;
    m.Log(QStringLiteral("Contrato ") + codigo + QStringLiteral(" ligado a mais de um Convênio (") +
              convenios.join(QStringLiteral("; ")) + QStringLiteral("): enviado o Convênio de código ") +
              enviado,
          MENU_CONVENIOS_DO_CONTRATO, m.registroAtual(), m.codigo(8, ASSUNTO));
}

// Logs an error against the current row. It clears the flag first because a warning for the same
// or an earlier row may have left it on.
void erroContrato(MotorGeracao &m, int numero, const QString &descricao, const QString &resolver)
{
    m.arquivoAtual().Advertencia = false;
    m.Log(descricao, resolver, m.registroAtual(), m.codigo(numero, ASSUNTO));
}

// A file the row names must be in the load folder; a warning naming the contract (numero) when it is not.
void exigirArquivo(MotorGeracao &m, const QString &nome, const QString &numero)
{
    ContextoGeracao &c = m.ctx();
    // The name is appended to the folder without a separator, so pastaCarga has to end in one.
    if (SistemaArquivos::existeArquivo(c.motor().pastaCarga() + nome))
        return;
    c.motor().arquivoAtual().Advertencia = true;
    m.Log(DocumentosContrato::textoArquivoAusente(nome), QStringLiteral("Contrato n.º ") + numero,
          m.registroAtual(), m.codigo(6, ASSUNTO));
}

} // namespace

void CONTRATO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    const bool verifica = m.politica().verificaContrato;
    m.gerarArquivo(
        {QStringLiteral("CONTRATO.XML"), QStringLiteral("Contratos")},
        [&] {
            // Both calls come before the query: exigirArquivo looks in the load folder for the
            // documents' files while the rows are written, so the export has to be finished by
            // then.
            contratosSemDocumento(m);
            DocumentosContrato::exportar(m, DocumentosContrato::CONTRATO);

            // The initial load (month 99) lists every contract signed up to the exercise and valid into it,
            // with any contract or amendment document or none; the amendments in force are those of year +
            // "99".
            const bool inicial = c.tipoCarga() == CargaInicial && m.politica().selecaoInicialDosContratos;
            // Year and month are joined as text, so "2017" and "03" give 201703. An amendment
            // launched in 201702 and closing in 201703 is in force then, one closing in 201702 is
            // not. In the initial load 201799 is above every month of 2017, so the amendment must
            // close in 2018 or later.
            const int mesCarga = (c.parametros().ano() + c.parametros().mes()).toInt();
            const FragmentoSQL cont = m.PreparaSQL_CONT_NUMADITIVO();
            const FragmentoSQL conv = m.PreparaSQL_CONV_NUMADITIVO();
            // The parameter list mirrors the order of the placeholders: number fragment, the load
            // month four times for the two uses of VIGENTE, agreement fragment, month of the
            // legal-basis document and, outside the initial load, month of the joined document.
            // Moving a piece of the text means moving its parameters. A contract with two
            // differently named documents gives two rows, since DISTINCT compares the document
            // columns too. The due date is the latest closing date among the amendments in force,
            // or the contract's own VIGENF when there is none.
            return FragmentoSQL{
                       QStringLiteral(
                           "SELECT DISTINCT CT.EMPRESA, SUBSTRING(CT.CODIGO FROM 1 FOR 4) AS CONTRATO, "
                           "CT.CODIGO AS CONT_NUMERO, CT.ANO AS CONT_ANO, ") +
                           cont.texto +
                           QStringLiteral(
                               " CAST(CT.TIPOCO AS INTEGER) AS CONT_TIPO, CT.DTASSI AS CONT_DATAASSINATURA, "
                               "COALESCE((SELECT FIRST 1 CA.DATAENCERRAMENTO FROM CONTRATOSADITAMENTO CA "
                               "    WHERE CA.CONTRATO = CT.CODIGO AND ") +
                           VIGENTE +
                           QStringLiteral(
                               " ORDER BY 1 DESC), CT.VIGENF) AS CONT_DATAVENCIMENTO, "
                               "CT.OBJETI AS CONT_OBJETIVO, "
                               "COALESCE(B.NOME, CT.RESPON) AS CONT_NOMERESPJURIDICO, "
                               "CT.CPFLEG, (SELECT COUNT(DISTINCT TRIM(BX.NOME)) FROM DESFOR BX "
                               "  WHERE BX.INSMF = CT.CPFLEG AND TRIM(COALESCE(BX.NOME, '')) <> '') "
                               "  AS NOMES_RESPJURIDICO, "
                               "E.PARECERRESP AS CONT_NOMERESPJURIDICO1, E.PARECERRESPTPDOC AS TIPOOAB, "
                               "E.PARECERRESPDOC AS CONT_NUMOAB, CT.VALCON AS CONT_VALOR, "
                               "CASE WHEN NOT EXISTS (SELECT 1 FROM CONTRATOSADITAMENTO CA "
                               "    WHERE CA.CONTRATO = CT.CODIGO) THEN 0 "
                               "ELSE (SELECT FIRST 1 CA.VALOR FROM CONTRATOSADITAMENTO CA "
                               "    WHERE CA.CONTRATO = CT.CODIGO AND ") +
                           VIGENTE +
                           // the value of the amendment whose number the row carries
                           QStringLiteral(" ORDER BY ") +
                           NumerosAditivos::ordemDoAditivoContrato(QStringLiteral("CA")) +
                           QStringLiteral(") END AS VALOR_ADITIVO, CV.NUMCONV AS CONV_NUMERO, "
                                          "CV.ANO AS ANOCONVENIO, CV.CONVENIO, ") +
                           CodigosConvenio::conveniosDoContrato() + QStringLiteral(", ") + conv.texto +
                           QStringLiteral(
                               " CASE WHEN E.PROCLIC IS NULL THEN NULL "
                               "WHEN (SELECT FIRST 1 TCEMT_NUMLIC "
                               "    FROM CADCLI) = 'M' THEN COALESCE(E.ESPECIETCE_NRO, "
                               "    SUBSTRING(CT.NUMLICMOD FROM 1 FOR 4)) "
                               "ELSE SUBSTRING(CT.PROCLIC FROM 1 FOR 6) END AS PLIC_NUMERO1, "
                               "CASE WHEN E.PROCLIC IS NULL THEN NULL "
                               "WHEN (SELECT FIRST 1 TCEMT_NUMLIC "
                               "    FROM CADCLI) = 'M' THEN '20' || SUBSTRING(CT.NUMLICMOD FROM 6 FOR 2) "
                               "ELSE '20' || SUBSTRING(CT.PROCLIC FROM 8 FOR 2) END AS PLIC_NUMERO2, "
                               "CASE WHEN E.ESPECIETCE IS NOT NULL THEN E.ESPECIETCE "
                               "WHEN CT.FLEGAL LIKE 'DISPENSA%' THEN '08' "
                               "WHEN CT.FLEGAL LIKE 'INEXIGIBILIDADE%' THEN '09' "
                               "WHEN CT.MODALI LIKE 'MAT / SERV - CONVITE%' THEN '01' "
                               "WHEN CT.MODALI LIKE 'OBRA CONVITE%' THEN '02' "
                               "WHEN CT.MODALI LIKE 'MAT / SERV - TOMADA%' THEN '03' "
                               "WHEN CT.MODALI LIKE 'OBRA TOMADA%' THEN '04' "
                               "WHEN CT.MODALI LIKE 'MAT / SERV - CONCORRENCIA%' THEN '05' "
                               "WHEN CT.MODALI LIKE 'OBRA CONCORRENCIA%' THEN '06' "
                               "WHEN CT.MODALI LIKE 'PREGÃO PRESENCIAL%' THEN '12' "
                               "WHEN CT.MODALI LIKE 'PREGÃO ELETRÔNICO%' THEN '13' ELSE '08' "
                               "END AS MLIC_CODIGO, "
                               "DOC.NOME_ARQDIGITAL_TCE, DOC.TPARQDIGITAL, "
                               "(SELECT FIRST 1 X.NOME_ARQDIGITAL_TCE FROM DOCUMENTOS_RTF X "
                               "  INNER JOIN MODELO_RTF Y ON Y.CODIGO = X.TIPO "
                               "  WHERE X.CHAVE = CT.CODIGO AND X.TPARQDIGITAL = 'PDF' AND Y.CODIGO_TCE = 9 "
                               "  AND ") +
                           DOCUMENTO_DO_MES +
                           QStringLiteral(
                               " ORDER BY X.NUMERO, X.TIPO) AS PDFFUNDAMENTO_LEGAL FROM CONTRATOS CT ") +
                           // The month's documents are required by the monthly selection (its WHERE reads
                           // them), so there they are an inner join, which lets the database start from the
                           // documents instead of reading every contract; the other joins hang on the
                           // contract alone, so their order does not change the rows.
                           (inicial ? QStringLiteral("LEFT") : QStringLiteral("INNER")) +
                           QStringLiteral(" JOIN DOCUMENTOS_RTF DOC ON DOC.CHAVE = CT.CODIGO "
                                          "AND EXISTS (SELECT 1 FROM MODELO_RTF MD "
                                          "  WHERE MD.CODIGO = DOC.TIPO AND MD.CODIGO_TCE IN (1, 2)) "
                                          "LEFT JOIN DESFOR B ON B.CODIF = ") +
                           RESPONSAVEL_JURIDICO +
                           CodigosAplic::juncaoLicitacaoPorNumero(QStringLiteral("I"),
                                                                  QStringLiteral("CT.NUMLIC"),
                                                                  QStringLiteral("CT.DTASSI")) +
                           QStringLiteral("LEFT JOIN CADLIC E ON E.NUMLIC = I.NUMLIC ") +
                           CodigosConvenio::juncaoConvenioDoContrato() + QStringLiteral("WHERE ") +
                           (inicial
                                ? QStringLiteral(
                                      "EXTRACT(YEAR FROM CT.DTASSI) <= (SELECT CADCLI.MEXER FROM CADCLI) "
                                      "AND EXTRACT(YEAR FROM CT.VIGENF) >= (SELECT CADCLI.MEXER FROM CADCLI)")
                                : QStringLiteral("EXTRACT(MONTH FROM DOC.DATADOC) = ? "
                                                 "AND EXTRACT(YEAR FROM DOC.DATADOC) = (SELECT CADCLI.MEXER "
                                                 "  FROM CADCLI)")),
                       cont.parametros + QVariantList{mesCarga, mesCarga, mesCarga, mesCarga} +
                           conv.parametros + QVariantList{c.parametros().numeroMes()} +
                           (inicial ? QVariantList{} : QVariantList{c.parametros().numeroMes()})} +
                   c.daEntidade(QStringLiteral("CT.EMPRESA")) +
                   QStringLiteral(" ORDER BY 3, DOC.NOME_ARQDIGITAL_TCE");
        },
        [&](LinhaArquivo &l) {
            const QString natureza = l.coluna(QStringLiteral("CONT_NATUREZA"));
            // CONT_NATUREZA and CONV_NATUREZA come from the two number fragments in the select
            // list. The nature decides much of what follows: due date, expected amendment file and
            // value.
            const NumerosContrato contrato = m.VerificaCONT_NumAditivo(natureza, true);
            const NumerosConvenio convenio =
                m.VerificaCONV_NumAditivo(l.coluna(QStringLiteral("CONV_NATUREZA")), false);
            const QString numero = contrato.VarContNumero;
            const QString doContrato = QStringLiteral(" (Contrato: ") + numero + QLatin1Char(')');

            const QString assinatura = l.coluna(QStringLiteral("CONT_DATAASSINATURA"));
            // Without the policy the empty date is written with no message; the same holds for the
            // other checks guarded by verifica.
            if (verifica && assinatura.isEmpty())
                erroContrato(m, 2,
                             QStringLiteral("Data de Assinatura do Contrato não pode ser vazia") + doContrato,
                             MENU_11_SEM_ENTRE);

            // Natures 2 and 5 (by value only and annulment) have no due date of their own.
            const QString vencimento = l.coluna(QStringLiteral("CONT_DATAVENCIMENTO"));
            // Padding makes "2" and "02" the same nature for this test. The later comparisons use
            // the unpadded text.
            const QString natureza2 = STRZERO(natureza, 2);
            const bool semVencimento = natureza2 == QLatin1String("02") || natureza2 == QLatin1String("05");
            if (verifica && !semVencimento && vencimento.isEmpty())
                erroContrato(m, 3,
                             QStringLiteral("Data de Vencimento do Contrato não pode ser vazia") + doContrato,
                             MENU_11_SEM_ENTRE);

            // The signer of the procurement's legal opinion when the kind of the signer's document is the bar
            // registration, else the contract's legal responsible.
            const bool oab =
                Upper(l.coluna(QStringLiteral("TIPOOAB"))).remove(QLatin1Char(' ')) == QLatin1String("O");
            const QString nomeJuridico = l.coluna(oab ? QStringLiteral("CONT_NOMERESPJURIDICO1")
                                                      : QStringLiteral("CONT_NOMERESPJURIDICO"));
            // Reduced to digits and padded to ten: "12.345" becomes "0000012345". For a legal
            // responsible the field stays empty instead of being filled with zeros.
            const QString numeroOAB =
                oab ? STRZERO(OnlyDigit(l.coluna(QStringLiteral("CONT_NUMOAB"))), 10) : QString();
            // Whatever the run checks, the load says which agreement and which name went when there were
            // several to choose from.
            if (l.coluna(QStringLiteral("CONVENIOS_DO_CONTRATO")).toInt() > 1)
                avisarConveniosDoContrato(m, l.coluna(QStringLiteral("CONT_NUMERO")),
                                          l.coluna(QStringLiteral("CONVENIO")));
            // Skipped for the signer of the opinion, because the name sent is then not taken from
            // DESFOR. The count is of distinct trimmed names, so a person registered twice under
            // the same name gives no warning.
            if (!oab && l.coluna(QStringLiteral("NOMES_RESPJURIDICO")).toInt() > 1)
                avisarCadastrosDoResponsavel(m, l.coluna(QStringLiteral("CPFLEG")), numero);
            // The menu follows the source of the name: the opinion tab for its signer, the
            // contract screen otherwise.
            if (verifica && nomeJuridico.isEmpty())
                erroContrato(m, 4,
                             QStringLiteral("Nome do Responsável Juridico do Contrato não pode ser vazio") +
                                 doContrato,
                             oab ? MENU_PARECER : MENU_12);

            const QString objetivo = l.coluna(QStringLiteral("CONT_OBJETIVO"));
            if (verifica && objetivo.isEmpty())
                erroContrato(m, 5, QStringLiteral("Objetivo do Contrato não pode ser vazio") + doContrato,
                             MENU_12);

            // The document files: the amendment's PDF by the contract number, then the joined document's own
            // file (its RTF or PDF name), then the legal basis in place of a missing PDF name.
            if (verifica && natureza != QLatin1String("1"))
                exigirArquivo(m,
                              QStringLiteral("CONT_") + c.parametros().ano() + c.parametros().mes() +
                                  QLatin1Char('_') + STRZERO(l.coluna(QStringLiteral("CONTRATO")), 5) +
                                  QStringLiteral(".PDF"),
                              numero);
            // Can be empty in the initial load, where the documents are a left join; the monthly
            // selection has a document row for each contract it returns.
            const QString nomeDocumento = l.coluna(QStringLiteral("NOME_ARQDIGITAL_TCE"));
            const bool rtf = l.coluna(QStringLiteral("TPARQDIGITAL")) == QLatin1String("RTF");
            // One document fills one of the two names: "RTF" goes to the RTF field and anything
            // else to the PDF field.
            QString nomePDF = rtf ? QString() : nomeDocumento;
            const QString nomeRTF = rtf ? nomeDocumento : QString();
            if (verifica)
                exigirArquivo(m, nomeDocumento, numero);
            const QString fundamento = l.coluna(QStringLiteral("PDFFUNDAMENTO_LEGAL"));
            // Applies when the joined document is an RTF or there is none, so a row can carry an
            // RTF and the legal-basis PDF together. A PDF name already present is never replaced.
            if (!fundamento.isEmpty() && nomePDF.isEmpty())
                nomePDF = fundamento;

            // The value by nature: the contract's, the amendment's in force, or none.
            QString valor;
            // Nature 1 takes the contract's value and 2, 4, 6 and 7 the amendment's; any other
            // leaves the field without a value. The amendment's value is 0 when the contract has
            // no amendments at all and null when it has some but none in force.
            if (natureza == QLatin1String("1"))
                valor = l.coluna(QStringLiteral("CONT_VALOR"));
            else if (QStringList{QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("6"),
                                 QStringLiteral("7")}
                         .contains(natureza))
                valor = l.coluna(QStringLiteral("VALOR_ADITIVO"));

            // Eleven digits, a slash and four digits fill the 16 characters of the field: number
            // "0012" and year "2017" give "00000000012/2017".
            QString licitacao = STRZERO(l.coluna(QStringLiteral("PLIC_NUMERO1")), 11) + QLatin1Char('/') +
                                STRZERO(l.coluna(QStringLiteral("PLIC_NUMERO2")), 4);
            // Without a joined procurement the query returns null for both parts, which the
            // padding turns into zeros; an empty field is sent in their place.
            if (licitacao == QLatin1String("00000000000/0000"))
                licitacao.clear();

            l.acrescentar();
            l.definir(QStringLiteral("CONT_Tipo"),
                      m.Ret(I, l.coluna(QStringLiteral("CONT_TIPO")), 0).toLongLong());
            l.texto(QStringLiteral("CONT_Numero"), numero, 16);
            l.texto(QStringLiteral("CONT_NumAditivo"), contrato.VarContNumAdit, 16);
            l.texto(QStringLiteral("CONT_Natureza"), natureza, 1);
            l.texto(QStringLiteral("CONT_Objetivo"), objetivo, 255);
            // The same for every contract, as are the deposit percentage of 0.00 and the empty
            // CONC_Numero below; none of them is read from the query.
            l.definir(QStringLiteral("TMO_Codigo"), QStringLiteral("1"));
            l.valor(QStringLiteral("CONT_Valor"), valor);
            l.definir(QStringLiteral("CONT_PercCaucao"), QStringLiteral("0.00"));
            l.data(QStringLiteral("CONT_DataAssinatura"), assinatura);
            // For natures 2 and 5 the date is dropped even when the query found one, matching the
            // check above that does not ask for it.
            l.definir(QStringLiteral("CONT_DataVencimento"),
                      semVencimento ? QString() : m.Ret(D, vencimento, 10));
            l.texto(QStringLiteral("CONT_NomeRespJuridico"), nomeJuridico, 50);
            l.texto(QStringLiteral("CONT_NumOAB"), numeroOAB, 10);
            l.definir(QStringLiteral("CONC_Numero"), QString());
            l.texto(QStringLiteral("CONV_Numero"), convenio.VarConvNumero, 16);
            l.texto(QStringLiteral("CONV_NumAditivo"), convenio.VarConvNumAditivo, 16);
            l.texto(QStringLiteral("PLIC_Numero"), licitacao, 16);
            // The query always yields a code: the procurement's ESPECIETCE if there is one, else
            // the first match on FLEGAL, then on MODALI, and '08' when nothing matches. Padding
            // turns an ESPECIETCE of "8" into "08".
            l.texto(QStringLiteral("MLIC_Codigo"), STRZERO(l.coluna(QStringLiteral("MLIC_CODIGO")), 2), 2);
            l.texto(QStringLiteral("CONT_NomeArqPDFFundamento"), nomePDF, 21);
            l.texto(QStringLiteral("CONT_NomeArqRTF"), nomeRTF, 21);
        });
}

void registrarGeradoresContrato(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // The layout is called "Contratos", as in the second name given to gerarArquivo, while the
    // generator is registered as "CONTRATO"; the two are not interchangeable. The text widths
    // repeat those used by the row writer.
    dados.definirCampos(QStringLiteral("Contratos"),
                        {campoInteiro(QStringLiteral("CONT_Tipo")),
                         campoTexto(QStringLiteral("CONT_Numero"), 16),
                         campoTexto(QStringLiteral("CONT_NumAditivo"), 16),
                         campoTexto(QStringLiteral("CONT_Natureza"), 1),
                         campoTexto(QStringLiteral("CONT_Objetivo"), 255),
                         campoTexto(QStringLiteral("TMO_Codigo"), 1),
                         campoTexto(QStringLiteral("CONT_Valor"), 17),
                         campoTexto(QStringLiteral("CONT_PercCaucao"), 6),
                         campoTexto(QStringLiteral("CONT_DataAssinatura"), 10),
                         campoTexto(QStringLiteral("CONT_DataVencimento"), 10),
                         campoTexto(QStringLiteral("CONT_NomeRespJuridico"), 50),
                         campoTexto(QStringLiteral("CONT_NumOAB"), 10),
                         campoTexto(QStringLiteral("CONC_Numero"), 16),
                         campoInteiro(QStringLiteral("CONC_Tipo")),
                         campoTexto(QStringLiteral("CONV_Numero"), 16),
                         campoTexto(QStringLiteral("CONV_NumAditivo"), 16),
                         campoTexto(QStringLiteral("PLIC_Numero"), 16),
                         campoTexto(QStringLiteral("MLIC_Codigo"), 2),
                         campoTexto(QStringLiteral("CONT_NomeArqPDFFundamento"), 21),
                         campoTexto(QStringLiteral("CONT_NomeArqRTF"), 21)});
    registro.registrarGerador(QStringLiteral("CONTRATO"), CONTRATO);
}
