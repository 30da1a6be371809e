/*
 * Generates two record files of the monthly load: the value limits set by the entity's latest law
 * that has a limit table, and the supplier sanctions that begin in the load's month. Each
 * generator gives the engine a statement and a function that turns one result row into one record,
 * logging problems along the way without dropping the row. The sanction generator also loads the
 * court's sanction types into the shared table CdsVer, which the row function then searches. The
 * registration function declares the layouts and binds both generators under the same names.
 */
#include "LimitesSancao.h"

#include "CodigosAplic.h"
#include "CodigosLicitacao.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"

using CodigosDespesa::registrar;
using CodigosLicitacao::Mensagem;

using namespace TiposRet;

namespace
{

// Code 3 is absent from these constants because FORNECEDOR_SANCAO builds it on the spot for the
// missing PDF, so a new message needs another number. The last text is empty where the call to
// registrar supplies the place together with the supplier's identification.
const Mensagem TIPO_SANCAO_VAZIO{1, u"Tipo de Sanção", u""};
const Mensagem TIPO_SANCAO_DESCONHECIDO{2, u"Tipo de Sanção",
                                        u"Módulo Contas > Cadastro Auxiliares > Fornecedores"};
const Mensagem NUMERO_SANCAO_LONGO{4, u"Arquivo da Sanção", u""};

// The width of SANC_NomeArqPDF.
constexpr int LARGURA_NOME_SANCAO = 21;

// The six limits of a limit table, in the order of the layout.
const char *const LIMITES[][2] = {
    {"PLICLIM_ObraConvite", "CNVOBR"},        {"PLICLIM_ObraTomadaPreco", "TMDOBR"},
    {"PLICLIM_ObraConcorrencia", "CNCOBR"},   {"PLICLIM_ComprasConvite", "CNVCOM"},
    {"PLICLIM_ComprasTomadaPreco", "TMDCOM"}, {"PLICLIM_ComprasConcorrencia", "CNCCOM"},
};

// Whether a court sanction type is in the court's table TIPO_SANCAO (codes compared as numbers, so that
// "1" and "01" are the same type).
bool tipoSancaoConhecido(const TabelaMemoria &tipos, const QString &codigo)
{
    // ok keeps the numeric comparison out of play for a code that is not a number, which can then
    // match only by its exact trimmed text. An empty table matches nothing, so any type would be
    // reported as unknown.
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    for (int i = 0; i < tipos.quantidade(); ++i) {
        const QString t = tipos.texto(i, QStringLiteral("TPEN_CODIGO")).trimmed();
        if (t == codigo.trimmed() || (ok && t.toInt() == n))
            return true;
    }
    return false;
}

} // namespace

// Writes at most one record, since the statement takes a single law. The month is compared as
// text, which orders correctly while it has two digits: 04 returns early, 10 goes on. Without the
// policy switch the file is generated in any month.
void PROCESSO_LICITATORIO_LIMITES(ContextoGeracao &c)
{
    // The inner join drops laws without a limit table, so a newer law that sets no limits does not
    // hide an older one that does. daEntidade receives WHERE as its connector because no condition
    // precedes it in the statement.
    MotorGeracao &m = c.motor();
    // The limits go with the loads from May on; before that the file is not even listed.
    if (m.politica().limitesLicitacaoDesdeMaio && c.parametros().mes() < QLatin1String("05"))
        return;
    // One law of the entity that sets a limit table, the latest by year and number: the entity is chosen in
    // the query, so that the single row taken is one of the chosen entity.
    m.gerarArquivo(
        {QStringLiteral("PROCESSO_LICITATORIO_LIMITES.XML"), QStringLiteral("PROCESSO_LICITATORIO_LIMITES")},
        FragmentoSQL{QStringLiteral("SELECT FIRST 1 A.EMPRESA, A.LEI_NUMERO, A.LEI_ANO AS ANOLEI, L.CNVOBR, "
                                    "L.TMDOBR, L.CNCOBR, L.CNVCOM, L.TMDCOM, L.CNCCOM "
                                    "FROM TCEMT_LEI A "
                                    "INNER JOIN LIMLIC L ON L.COD = A.LIMLIC_COD")} +
            c.daEntidade(QStringLiteral("A.EMPRESA"), QStringLiteral("WHERE")) +
            QStringLiteral(" ORDER BY A.LEI_ANO DESC, A.LEI_NUMERO DESC"),
        [&m](LinhaArquivo &l) {
            // The value VerificaLEI returns, not the raw column, is what goes into Lei_Numero.
            const QString lei =
                m.VerificaLEI(QStringLiteral("LEI"), l.coluna(QStringLiteral("LEI_NUMERO")), true, QString(),
                              l.coluna(QStringLiteral("EMPRESA")), l.coluna(QStringLiteral("ANOLEI")));
            l.acrescentar();
            l.texto(QStringLiteral("Lei_Numero"), lei, 10);
            for (const auto &[campo, coluna] : LIMITES)
                l.definir(QString::fromLatin1(campo), m.Ret(V, l.coluna(QString::fromLatin1(coluna)), 17));
        });
}

// Writes one record per supplier block. ORIGEM_SANCAO decides which of the contract, amendment and
// procurement fields are filled, so the same NUM_SANCAO and ANO_SANCAO end up in different fields.
// The two query parameters are bound in the order year, month.
void FORNECEDOR_SANCAO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("FORNECEDOR_SANCAO.XML"), QStringLiteral("FORNECEDOR_SANCAO")},
        [&] {
            // The types are loaded while the statement is being built, ahead of the rows.
            // tipoSancaoConhecido reads them from CdsVer for each row, so per-row code must not
            // refill that table with something else.
            m.ArqAplic(QStringLiteral("TIPO_SANCAO"), m.dados().CdsVer);
            // The blocks that start in the load's month with a court sanction type; every row belongs to the
            // main entity, so only its load has any.
            return FragmentoSQL{
                       QStringLiteral(
                           "SELECT (SELECT FIRST 1 CADCLI.EMPRESA FROM CADCLI) AS EMPRESA, DFB.CODIGO, "
                           "DFB.ORIGEM_SANCAO, DFB.NUM_SANCAO, DFB.ANO_SANCAO, DFB.TIP_SANCAO, "
                           "DFB.DATA_BLOQ, DFB.DATA_BLOQ_FIM, PEN.CODIGOTCE AS TSANC_CODIGO, "
                           "DEF.INSMF AS CG_IDENTIFICACAO, "
                           "CASE WHEN DFB.ORIGEM_SANCAO = '1' THEN '42' "
                           "WHEN DFB.ORIGEM_SANCAO = '2' THEN '42' WHEN DFB.ORIGEM_SANCAO = '3' THEN '43' "
                           "ELSE '' END AS TDD_CODIGO "
                           "FROM DESFOR_BLOQUEIOHIS DFB "
                           "INNER JOIN DESFOR DEF ON DEF.CODIF = DFB.CODIF "
                           "INNER JOIN CADPENALIDADE PEN ON PEN.CODIGO = DFB.CODPENALIDADE "
                           "WHERE EXTRACT(YEAR FROM DFB.DATA_BLOQ) = ? "
                           "AND EXTRACT(MONTH FROM DFB.DATA_BLOQ) = ? AND PEN.CODIGOTCE BETWEEN '01' "
                           "AND '08'"),
                       {c.parametros().numeroAno(), c.parametros().numeroMes()}} +
                   c.daEntidade(QStringLiteral("(SELECT FIRST 1 CADCLI.EMPRESA FROM CADCLI)")) +
                   QStringLiteral(" ORDER BY DFB.CODIGO");
        },
        [&](LinhaArquivo &l) {
            const QString identificacao = l.coluna(QStringLiteral("CG_IDENTIFICACAO"));
            // A missing or unknown type is logged, but there is no early return: the record is
            // still added.
            const QString tipo = l.coluna(QStringLiteral("TSANC_CODIGO")).trimmed();
            if (tipo.isEmpty())
                registrar(m, TIPO_SANCAO_VAZIO, QStringLiteral("Codigo do Tipo de Sanção não pode ser vazio"),
                          QStringLiteral("Código do Tipo de Sanção não pode ser vazio"),
                          QStringLiteral("Módulo Contas > Cadastro Auxiliares > Fornecedores (Fornecedor: ") +
                              identificacao + QLatin1Char(')'));
            else if (!tipoSancaoConhecido(m.dados().CdsVer, tipo))
                registrar(
                    m, TIPO_SANCAO_DESCONHECIDO,
                    QStringLiteral("Codigo do Tipo de Sanção não encontrado nas Tabela de Bancos do Aplic - "
                                   "Fornecedor:") +
                        identificacao,
                    QStringLiteral("Código do Tipo de Sanção não encontrado nas Tabela de Bancos do Aplic - "
                                   "Fornecedor:") +
                        identificacao);

            const QString numero = l.coluna(QStringLiteral("NUM_SANCAO"));
            // The fixed parts take 5 + 4 + 2 + 1 + 4 = 16 characters, which leaves five of the 21
            // for the number: sanction 12 in the load of May 2017 gives SANC_201705_00012.PDF. A
            // six-digit number makes 22, one too many for the field.
            const QString pdf = QStringLiteral("SANC_") + c.parametros().ano() + c.parametros().mes() +
                                QLatin1Char('_') + STRZERO(numero, 5) + QStringLiteral(".PDF");
            CodigosAplic::avisarPDFAusente(m, pdf,
                                           QStringLiteral("Indicativo: Crie ou altere Arquivo ") + pdf +
                                               QStringLiteral(" confome solicitado pelo Aplic"),
                                           QStringLiteral("Contrato n.º ") + numero,
                                           m.codigo(3, QStringLiteral("Arquivo da Sanção")));
            // A longer name would be cut by its field, and the record would name a file that is not there.
            if (const QString excedente = CodigosAplic::nomeArquivoExcedente(pdf, LARGURA_NOME_SANCAO);
                !excedente.isEmpty())
                registrar(
                    m, NUMERO_SANCAO_LONGO,
                    QStringLiteral("Número da sanção ") + numero + QStringLiteral(" longo demais: ") +
                        excedente,
                    {},
                    QStringLiteral("Módulo Contas > Cadastro Auxiliares > Fornecedores (Fornecedor: ") +
                        identificacao +
                        QStringLiteral("): o número da sanção cabe no nome do arquivo com até 5 dígitos."));
            // An identification that the mask turns into nothing skips the parent check, though
            // the record is still written. The messages above quote the unmasked form.
            const QString cpfCnpj = MascaraCnpjCpfCei(identificacao);
            if (!cpfCnpj.isEmpty())
                m.ValidaChaveEstrangeira(QStringLiteral("CADASTRO_GERAL"), QStringLiteral("CG_Identificacao"),
                                         cpfCnpj);

            // The contract, amendment and procurement numbers by the origin of the sanction.
            const QString origem = l.coluna(QStringLiteral("ORIGEM_SANCAO"));
            const QString ano = l.coluna(QStringLiteral("ANO_SANCAO"));
            // Eleven digits, a slash and a four-digit year fill the 16 positions exactly: number
            // 12 of 2017 becomes 00000000012/2017.
            const QString origemNumero = StrZero1(numero, 11) + QLatin1Char('/') + ano;
            // Origins 1 and 2 fill the contract fields and origin 3 the procurement fields. Start
            // and end dates are written for 1, 2, 7 and 8 and stay empty for the rest, including
            // 3.
            const bool contrato = origem == QLatin1String("1") || origem == QLatin1String("2");
            const bool comDatas = contrato || origem == QLatin1String("7") || origem == QLatin1String("8");
            const QString inicio = l.coluna(QStringLiteral("DATA_BLOQ"));

            l.acrescentar();
            // The year is cut from the start date, which presumes day/month/year text: 15/05/2017
            // gives 2017, so block 7 is numbered 00000000007/2017. It reads inicio itself, so it
            // does not depend on whether the origin lets SANC_DataInicio be filled.
            l.texto(QStringLiteral("SANC_Numero"),
                    StrZero1(l.coluna(QStringLiteral("CODIGO")), 11) + QLatin1Char('/') + inicio.mid(6, 4),
                    16);
            if (const std::optional<qlonglong> n =
                    m.inteiroOuErro(tipo, QStringLiteral("TSANC_Codigo"), QString()))
                l.definir(QStringLiteral("TSANC_Codigo"), *n);
            l.texto(QStringLiteral("CG_Identificacao"), cpfCnpj, 20);
            l.texto(QStringLiteral("SANC_Origem"), origem, 1);
            l.definir(QStringLiteral("CONT_Numero"), contrato ? m.Ret(S, origemNumero, 16) : QString());
            // Origin 1 gets a zero amendment number with the sanction's year; origin 2 repeats the
            // number already written to CONT_Numero.
            l.definir(QStringLiteral("CONT_NumAditivo"),
                      origem == QLatin1String("1")   ? QStringLiteral("00000000000/") + ano
                      : origem == QLatin1String("2") ? m.Ret(S, origemNumero, 16)
                                                     : QString());
            l.definir(QStringLiteral("PLIC_Numero"),
                      origem == QLatin1String("3") ? m.Ret(S, origemNumero, 16) : QString());
            // TIP_SANCAO has two readings: the modality for origin 3, cut here to two characters,
            // and the contract type for origins 1 and 2, at the end of the record.
            l.definir(QStringLiteral("MLIC_Codigo"), origem == QLatin1String("3")
                                                         ? l.coluna(QStringLiteral("TIP_SANCAO")).left(2)
                                                         : QString());
            l.definir(QStringLiteral("SANC_DataInicio"), comDatas ? inicio : QString());
            l.definir(QStringLiteral("SANC_DataFim"),
                      comDatas ? l.coluna(QStringLiteral("DATA_BLOQ_FIM")) : QString());
            // The query yields 42 for origins 1 and 2, 43 for origin 3 and an empty text
            // otherwise. The trim matters because a CASE over literals of unequal length can pad
            // the empty one with blanks, which would pass the isEmpty test and be written as 0.
            const QString documento = l.coluna(QStringLiteral("TDD_CODIGO")).trimmed();
            if (!documento.isEmpty())
                l.definir(QStringLiteral("TDD_Codigo"), documento.toLongLong());
            l.texto(QStringLiteral("SANC_NomeArqPDF"), pdf, LARGURA_NOME_SANCAO);
            if (contrato) {
                if (const std::optional<qlonglong> n = m.inteiroOuErro(
                        l.coluna(QStringLiteral("TIP_SANCAO")), QStringLiteral("CONT_Tipo"), QString()))
                    l.definir(QStringLiteral("CONT_Tipo"), *n);
            }
        });
}

void registrarGeradoresLimitesSancao(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // LIMITES drives both this layout and the loop that fills it, so a limit added there changes
    // both; the query must then select the new column too.
    QList<DefCampo> limites{campoTexto(QStringLiteral("Lei_Numero"), 10)};
    for (const auto &[campo, coluna] : LIMITES)
        limites << campoTexto(QString::fromLatin1(campo), 17);
    dados.definirCampos(QStringLiteral("PROCESSO_LICITATORIO_LIMITES"), limites);
    // The text widths repeat those used when the record is filled and have to change together with
    // them.
    dados.definirCampos(
        QStringLiteral("FORNECEDOR_SANCAO"),
        {campoTexto(QStringLiteral("SANC_Numero"), 16), campoInteiro(QStringLiteral("TSANC_Codigo")),
         campoTexto(QStringLiteral("CG_Identificacao"), 20), campoTexto(QStringLiteral("SANC_Origem"), 1),
         campoTexto(QStringLiteral("CONT_Numero"), 16), campoTexto(QStringLiteral("CONT_NumAditivo"), 16),
         campoTexto(QStringLiteral("PLIC_Numero"), 16), campoTexto(QStringLiteral("MLIC_Codigo"), 2),
         campoTexto(QStringLiteral("SANC_DataInicio"), 10), campoTexto(QStringLiteral("SANC_DataFim"), 10),
         campoInteiro(QStringLiteral("TDD_Codigo")),
         campoTexto(QStringLiteral("SANC_NomeArqPDF"), LARGURA_NOME_SANCAO),
         campoInteiro(QStringLiteral("CONT_Tipo"))});
    registro.registrarGerador(QStringLiteral("PROCESSO_LICITATORIO_LIMITES"), PROCESSO_LICITATORIO_LIMITES);
    registro.registrarGerador(QStringLiteral("FORNECEDOR_SANCAO"), FORNECEDOR_SANCAO);
}
