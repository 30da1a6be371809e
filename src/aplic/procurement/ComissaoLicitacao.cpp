/*
 * Generates the files of procurement committees, their members and the invitations of a load, and
 * registers a generator without rows for the publications. The three that have data hand the
 * engine a file name with its layout, a function that builds the query and a function that handles
 * one result row. That row function forms the keys and makes its checks first, then appends the
 * record and fills it, so a failed check is reported without the function dropping the row. The
 * members refer to the committees through the key of chaveComissao, and the invitations to the
 * process file through the procurement key. The registration function has to declare the layouts
 * under the names the generators pass.
 */
#include "ComissaoLicitacao.h"

#include "CodigosAplic.h"
#include "CodigosLicitacao.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"

#include <QDate>

using namespace TiposRet;

namespace
{

// Both messages carry the number 1 because they belong to different files: this one to the
// invitations, the next to the committees.
const CodigosLicitacao::Mensagem CONVITE_AUSENTE{1, u"Convite da Licitação", u"", nullptr, true};
const CodigosLicitacao::Mensagem PORTARIA_FORA_DA_CHAVE{
    1, u"Número da Portaria",
    u"Módulo Compras, no cadastro da Comissão de Licitação: informe o número da portaria de nomeação, com 1 "
    u"a 11 dígitos, e gere o arquivo novamente.",
    nullptr, true};

// MCMPLIC_Funcao: "2" for the auctioneer and the president, "3" for the secretary, "1" for any other.
const QString FUNCAO_MEMBRO = QStringLiteral("CASE WHEN A.CARGO LIKE 'PREG%' THEN '2' "
                                             "WHEN A.CARGO LIKE 'SECRET%' THEN '3' "
                                             "WHEN A.CARGO LIKE 'PRESID%' THEN '2' ELSE '1' "
                                             "END AS MCMPLIC_FUNCAO");

// The warning of an ordinance number that the committee key does not keep whole (no digit: eleven zeros;
// more digits than the key holds: the last ones); empty when the key keeps it.
QString portariaForaDaChave(const QString &portaria, const QString &data, const QString &chave)
{
    // The digits are counted, not read as a number, so leading zeros count too. "007/A" has three
    // digits and needs no warning, while "123456789012" has twelve and loses its first one in the
    // key.
    const qsizetype digitos = OnlyDigit(portaria).size();
    if (digitos > 0 && digitos <= CodigosLicitacao::DIGITOS_PORTARIA)
        return {};
    // The note about the last digits is added only when digits were cut; with no digit at all the
    // key is shown as it is.
    const QString ficou =
        digitos == 0
            ? chave
            : chave + QStringLiteral(" (só os %1 últimos dígitos)").arg(CodigosLicitacao::DIGITOS_PORTARIA);
    const QString caso =
        digitos == 0 ? QStringLiteral("sem dígitos")
                     : QStringLiteral("com mais de %1 dígitos").arg(CodigosLicitacao::DIGITOS_PORTARIA);
    return QStringLiteral("Número da portaria \"%1\" da comissão de %2 %3: a chave da comissão ficou %4.")
        .arg(portaria, data, caso, ficou);
}

} // namespace

// DISTINCT is needed because a committee that serves several procurements of the date comes back
// from the joins once for each of them. Committees with the same ordinance number and date also
// become one row, as the code of the committee is not selected. The ORDER BY goes by column
// position, number and then date, so a column inserted in the select list would change the order.
void COMISSAO_PROC_LICIT(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("COMISSAO_PROC_LICIT.XML"), QStringLiteral("Comissao_Proc_Licit")},
        [&] {
            // Every entity's committees of the date: the statement has no entity column.
            return FragmentoSQL{QStringLiteral("SELECT DISTINCT A.PORTARIA AS CMPLIC_NUMPORTARIA, "
                                               "EXTRACT(YEAR FROM A.DATA) AS ANOPORTARIA, "
                                               "A.DATA AS CMPLIC_DATAPORTARIA "
                                               "FROM COMISSAO A "
                                               "INNER JOIN LICITCOMISS B ON B.CODCOMISS = A.CODCOMISS "
                                               "INNER JOIN CADLIC C ON C.NUMLIC = B.NUMLIC "
                                               "WHERE C.DTENVIO_TCE = ? "
                                               "ORDER BY 1, 3"),
                                {CodigosLicitacao::dataEnvio(c)}};
        },
        [&](LinhaArquivo &l) {
            // The key stays as it is formed, even for an ordinance number that it does not keep whole: the
            // members file and the procurement's opening file look the committee up by the same key, and a
            // key formed otherwise here would no longer match theirs. The user is warned instead, as two
            // committees of the year may then share one key.
            const QString portaria = l.coluna(QStringLiteral("CMPLIC_NUMPORTARIA"));
            // The year comes from the committee's date, not from the load: ordinance "45" of a
            // committee dated in 2016 gives "00000000045/2016" in a 2017 load as well.
            const QString chave =
                CodigosLicitacao::chaveComissao(portaria, l.coluna(QStringLiteral("ANOPORTARIA")));
            if (const QString aviso =
                    portariaForaDaChave(portaria, l.coluna(QStringLiteral("CMPLIC_DATAPORTARIA")), chave);
                !aviso.isEmpty())
                l.verificar(PORTARIA_FORA_DA_CHAVE, aviso);
            // Reached with or without the warning, so a committee with a doubtful ordinance number
            // is still reported.
            l.acrescentar();
            // The width 16 holds the key exactly: eleven digits, the slash and a four-digit year.
            l.texto(QStringLiteral("CMPLIC_NumPortaria"), chave, 16);
            l.data(QStringLiteral("CMPLIC_DataPortaria"), l.coluna(QStringLiteral("CMPLIC_DATAPORTARIA")));
            // No document is looked up for the committee, so the PDF name goes out empty.
            l.definir(QStringLiteral("CMPLIC_NomeArqPDF"), QString());
        });
}

// A member repeated by several procurements of the date is listed once, thanks to DISTINCT. The
// query is narrower than that of COMISSAO_PROC_LICIT, which takes committees of any year: here a
// committee from an earlier year has its members left out. Both bind the same sending date, so the
// committees met here are among those selected there.
void MEMBRO_COMISSAO_PROC_LICIT(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("MEMBRO_COMISSAO_PROC_LICIT.XML"), QStringLiteral("Membro_Comissao_Proc_Licit")},
        [&] {
            // Only the committees dated in the exercise year, of every entity.
            return FragmentoSQL{QStringLiteral("SELECT DISTINCT B.PORTARIA AS CMPLIC_NUMPORTARIA, "
                                               "EXTRACT(YEAR FROM B.DATA) AS ANOPORTARIA, "
                                               "'1' AS MCMPLIC_TIPO, A.CODIGO AS MCMPLIC_NUMSEQUENCIAL, ") +
                                    FUNCAO_MEMBRO +
                                    QStringLiteral(", A.CPF AS CG_IDENTIFICACAO, A.NOME "
                                                   "FROM MEMBROS A "
                                                   "INNER JOIN COMISSAO B ON B.CODCOMISS = A.CODCOMISS "
                                                   "INNER JOIN LICITCOMISS C ON C.CODCOMISS = B.CODCOMISS "
                                                   "INNER JOIN CADLIC D ON D.NUMLIC = C.NUMLIC "
                                                   "WHERE D.DTENVIO_TCE = ? "
                                                   "AND EXTRACT(YEAR FROM B.DATA) = (SELECT CADCLI.MEXER "
                                                   "  FROM CADCLI) "
                                                   "ORDER BY A.CODIGO ASCENDING, 1"),
                                {CodigosLicitacao::dataEnvio(c)}};
        },
        [&](LinhaArquivo &l) {
            // The number is reduced to its digits before the mask is applied, so the punctuation
            // it was stored with does not affect the identification.
            const QString cpf = MascaraCnpjCpfCei(OnlyDigit(l.coluna(QStringLiteral("CG_IDENTIFICACAO"))));
            const QString comissao = CodigosLicitacao::chaveComissao(
                l.coluna(QStringLiteral("CMPLIC_NUMPORTARIA")), l.coluna(QStringLiteral("ANOPORTARIA")));
            // The key is formed by the same function as in the committee file; any other padding
            // or year would make this check miss an existing committee.
            m.ValidaChaveEstrangeira(QStringLiteral("COMISSAO_PROC_LICIT"),
                                     QStringLiteral("CMPLIC_NumPortaria"), comissao);
            l.acrescentar();
            l.texto(QStringLiteral("CMPLIC_NumPortaria"), comissao, 16);
            // The type is a constant, the same '1' that the query selects as MCMPLIC_TIPO;
            // changing the column alone would not change the file.
            l.definir(QStringLiteral("MCMPLIC_Tipo"), QStringLiteral("1"));
            // Passed on as the column's own value rather than as text, since the layout declares
            // this field as an integer.
            l.definir(QStringLiteral("MCMPLIC_NumSequencial"),
                      l.valorColuna(QStringLiteral("MCMPLIC_NUMSEQUENCIAL")));
            l.definir(QStringLiteral("MCMPLIC_Funcao"), l.coluna(QStringLiteral("MCMPLIC_FUNCAO")));
            l.texto(QStringLiteral("CG_Identificacao"), cpf, 20);
        });
}

// The entity condition from daEntidade is added after the WHERE and before the ORDER BY, and
// repeats the expression selected as EMPRESA, so the filter and the selected entity agree. A guest
// with two invitation documents of the same date in one procurement gives one row, because the
// document itself is not selected.
void CONVIDADO_PROC_LICIT(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    // The part of the PDF name shared by the whole file: year 2017 and a sending date in March
    // give "CVLIC_201703_". Without a valid sending date the month would be empty, but then the
    // query selects no row and no name is formed.
    const QString prefixo = QStringLiteral("CVLIC_") + c.parametros().ano() +
                            c.parametros().dataEnvio().toString(QStringLiteral("MM")) + QLatin1Char('_');
    // Read once before the rows, so the whole file is generated under one policy.
    const bool procuraPDF = m.politica().procuraPDF;
    m.gerarArquivo(
        {QStringLiteral("CONVIDADO_PROC_LICIT.XML"), QStringLiteral("Convidado_Proc_Licit")},
        [&] {
            // The invitations (court document types 6 and 7) of the date; the entity is the one of the
            // procurement's cost centre, the main entity without one.
            return FragmentoSQL{
                       QStringLiteral("SELECT DISTINCT COALESCE(D.EMPRESA, "
                                      "  (SELECT FIRST 1 K.EMPRESA FROM CADCLI K)) AS EMPRESA, "
                                      "B.NUMLIC, C.CODIF,") +
                           CodigosLicitacao::colunasLicitacao(QStringLiteral("B")) +
                           QStringLiteral(", C.INSMF AS CG_IDENTIFICACAO, A.DATADOC AS CVLIC_DATARECCONVITE "
                                          "FROM DOCUMENTOS_RTF A "
                                          "INNER JOIN MODELO_RTF M ON M.CODIGO = A.TIPO "
                                          "INNER JOIN CADLIC B ON B.NUMLIC = A.NUMLIC "
                                          "INNER JOIN DESFOR C ON C.CODIF = A.CODIF "
                                          "LEFT JOIN CENTROCUSTO D ON D.CODCCUSTO = B.CODCCUSTO "
                                          "WHERE B.DTENVIO_TCE = ? AND M.CODIGO_TCE IN (6,7)"),
                       {CodigosLicitacao::dataEnvio(c)}} +
                   c.daEntidade(QStringLiteral("COALESCE(D.EMPRESA, "
                                               "  (SELECT FIRST 1 K.EMPRESA FROM CADCLI K))")) +
                   QStringLiteral(" ORDER BY B.NUMLIC, C.CODIF, A.DATADOC");
        },
        [&](LinhaArquivo &l) {
            const QString identificacao = MascaraCnpjCpfCei(l.coluna(QStringLiteral("CG_IDENTIFICACAO")));
            // Depends on the columns that colunasLicitacao adds to the query for the alias B.
            const CodigosLicitacao::ChaveLicitacao k = CodigosLicitacao::chaveDaLinha(l.consulta());
            // Numbered by the row's place in the entity's result.
            const QString pdf = prefixo + IntZero(5, l.registro()) + QStringLiteral(".PDF");
            // The name is tied to the row number: row 1 looks for "CVLIC_201703_00001.PDF". A
            // change to the ORDER BY or to the filters would renumber the rows and pair guests
            // with other documents. The disk is consulted only when the policy asks for it.
            if (procuraPDF && !CodigosAplic::existePDF(c, pdf))
                CodigosDespesa::registrar(m, CONVITE_AUSENTE,
                                          QStringLiteral("Arquivo ") + c.motor().caminhoExibido(pdf) +
                                              QStringLiteral(" referente ao Convite da Licitação n.º \"") +
                                              k.PLIC_Numero + QStringLiteral("\" não encontrado"));
            // Checks number and modality together, as the same number can occur under two
            // modalities.
            CodigosLicitacao::verificarPai(m, QStringLiteral("PROCESSO_LICITATORIO"), k);
            // Without an identification there is nothing to look up in the general register, so
            // the check is skipped and the field goes out empty.
            if (!identificacao.isEmpty())
                m.ValidaChaveEstrangeira(QStringLiteral("CADASTRO_GERAL"), QStringLiteral("CG_Identificacao"),
                                         identificacao);

            l.acrescentar();
            l.texto(QStringLiteral("PLIC_Numero"), k.PLIC_Numero, 16);
            l.definir(QStringLiteral("MLIC_Codigo"), k.MLIC_Codigo);
            l.texto(QStringLiteral("CG_Identificacao"), identificacao, 20);
            l.data(QStringLiteral("CVLIC_DataRecConvite"), l.coluna(QStringLiteral("CVLIC_DATARECCONVITE")));
            // Written even when the document was not found. The 22 characters are the exact length
            // of the name: six for "CVLIC_", six for year and month, one underscore, five digits
            // and four for ".PDF".
            l.texto(QStringLiteral("CVLIC_NomeArqPDF"), pdf, 22);
        });
}

// Builds no query and handles no row. The file name is set by hand before ProcedureVazia because
// gerarArquivo, which receives the name in the other generators, is not called here.
void PUBLICACAO_PROC_LICIT(ContextoGeracao &c)
{
    c.motor().arquivoAtual().ArqXML = QStringLiteral("PUBLICACAO_PROC_LICIT.XML");
    c.motor().ProcedureVazia();
}

// The layout names must equal those passed to gerarArquivo, and the field names those written row
// by row. A width changed here has to be changed in the matching texto call too.
void registrarGeradoresComissaoLicitacao(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    dados.definirCampos(QStringLiteral("Comissao_Proc_Licit"),
                        {campoTexto(QStringLiteral("CMPLIC_NumPortaria"), 16),
                         campoTexto(QStringLiteral("CMPLIC_DataPortaria"), 10),
                         campoTexto(QStringLiteral("CMPLIC_NomeArqPDF"), 23)});
    dados.definirCampos(QStringLiteral("Membro_Comissao_Proc_Licit"),
                        {campoTexto(QStringLiteral("CMPLIC_NumPortaria"), 16),
                         campoTexto(QStringLiteral("MCMPLIC_Tipo"), 1),
                         campoInteiro(QStringLiteral("MCMPLIC_NumSequencial")),
                         campoTexto(QStringLiteral("MCMPLIC_Funcao"), 1),
                         campoTexto(QStringLiteral("CG_Identificacao"), 20)});
    // The number and modality fields have the widths of the procurement key: 16 for eleven digits,
    // slash and year, and 2 for the code.
    dados.definirCampos(QStringLiteral("Convidado_Proc_Licit"),
                        {campoTexto(QStringLiteral("PLIC_Numero"), 16),
                         campoTexto(QStringLiteral("MLIC_Codigo"), 2),
                         campoTexto(QStringLiteral("CG_Identificacao"), 20),
                         campoTexto(QStringLiteral("CVLIC_DataRecConvite"), 10),
                         campoTexto(QStringLiteral("CVLIC_NomeArqPDF"), 22)});
    // Declared for the court's layout; never filled.
    dados.definirCampos(
        QStringLiteral("Publicacao_Proc_Licit"),
        {campoTexto(QStringLiteral("PLIC_Numero"), 16), campoTexto(QStringLiteral("MLIC_Codigo"), 2),
         campoTexto(QStringLiteral("PPLIC_Data"), 10), campoInteiro(QStringLiteral("PPLIC_Tipo")),
         campoTexto(QStringLiteral("PPLIC_VeicComunicacao"), 255),
         campoTexto(QStringLiteral("PPLIC_NomeArqPDF"))});
    // The names registered here are text, so the compiler does not check them. COMISSAO_PROC_LICIT
    // is also the parent name that the members' key check uses, so renaming it means changing both
    // places.
    registro.registrarGerador(QStringLiteral("COMISSAO_PROC_LICIT"), COMISSAO_PROC_LICIT);
    registro.registrarGerador(QStringLiteral("MEMBRO_COMISSAO_PROC_LICIT"), MEMBRO_COMISSAO_PROC_LICIT);
    registro.registrarGerador(QStringLiteral("CONVIDADO_PROC_LICIT"), CONVIDADO_PROC_LICIT);
    registro.registrarGerador(QStringLiteral("PUBLICACAO_PROC_LICIT"), PUBLICACAO_PROC_LICIT);
}
