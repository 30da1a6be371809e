#include "AnexosLDO.h"

#include "CaminhoDB.h"
#include "CodigosAplic.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Decimal.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "PacoteDados.h"
#include "RegistroGeradores.h"
#include "SistemaArquivos.h"
#include "TiposCarga.h"

#include <QSet>

using namespace TiposRet;

namespace
{

const QString RESOLVER_RISCOS =
    QStringLiteral("Menu Configurações > Lançto. Manual > 13.00 LDO - Passivo/Riscos");
const QString RESOLVER_ESTIMATIVA =
    QStringLiteral("Menu Configurações > Lançto. Manual > 02.03 Estimativa de Impacto");
const QString RENUNCIA = QStringLiteral("LDO_AMF_RENUNCIA_REC_AUMEN_DES");
// The width of LRFEI_NomeArqPDF.
constexpr int LARGURA_NOME_ESTIMATIVA = 22;
const QString SEM_INFORMACAO = QStringLiteral("SEM INFORMAÇÃO");

// The LDO law of the plan-law table, first row: LEI and the year of DTLEI. Runs through SQL, so CdsGeral
// stands on that row afterwards (the waiver checks name it as their row).
QString leiLDO(MotorGeracao &m, FormaLeiLDO forma)
{
    m.SQL(QStringLiteral(
        "SELECT LEI, EXTRACT(YEAR FROM DTLEI) AS ANOLEI FROM PPA_CADASTRO WHERE MODULO = 'LDO' "
        "AND TIPO_LANC = 'NV'"));
    const TabelaMemoria &g = m.CdsGeral();
    if (g.vazia())
        return {};
    return textoLeiLDO(g.texto(0, QStringLiteral("LEI")), g.texto(0, QStringLiteral("ANOLEI")), forma);
}

// LDORENUNCIA.XML: in the database folder, or in the output folder when the run's policy says so.
QString caminhoRenuncia(const ContextoGeracao &c)
{
    const QString pasta = c.motor().politica().renunciaLDONaPastaSaida ? c.parametros().pastaSaida()
                                                                       : CaminhoDB(QStringLiteral("D"));
    return SistemaArquivos::caminhoReal(pasta + QStringLiteral("LDORENUNCIA.XML"));
}

// Loads LDORENUNCIA.XML into CdsVer; false when the file is not there. An unreadable file throws.
bool abrirRenuncia(MotorGeracao &m)
{
    const QString caminho = caminhoRenuncia(m.ctx());
    if (!SistemaArquivos::existeArquivo(caminho))
        return false;
    m.dados().CdsVer = lerPacote(caminho);
    m.dados().CdsVer.primeiro();
    return true;
}

} // namespace

QList<int> tiposPassivoExigidos()
{
    return {1, 2, 3, 4, 5, 6, 7, 8, 99};
}

QString textoLeiLDO(const QString &lei, const QString &ano, FormaLeiLDO forma)
{
    if (forma == FormaLeiLDO::IntZero) {
        const QString digitos = OnlyDigit(lei);
        if (digitos.isEmpty())
            return {};
        return IntZero(5, digitos.right(5).toLongLong()) + QLatin1Char('/') + ano;
    }
    const QString numero = lei.trimmed();
    if (numero.isEmpty())
        return {};
    return STRZERO(numero, 5) + QLatin1Char('/') + ano;
}

QString valorCompensacao(const QString &compe)
{
    QString s;
    for (const QChar ch : compe)
        if (ch.isDigit() || ch == QLatin1Char(','))
            s += ch;
    if (OnlyDigit(s).isEmpty())
        return {};
    const qsizetype virgula = s.lastIndexOf(QLatin1Char(','));
    QString inteiro = virgula < 0 ? s : OnlyDigit(s.left(virgula));
    const QString fracao = virgula < 0 ? QString() : OnlyDigit(s.mid(virgula + 1));
    if (inteiro.isEmpty())
        inteiro = QStringLiteral("0");
    const QString texto = fracao.isEmpty() ? inteiro : inteiro + QLatin1Char('.') + fracao;
    return Decimal::lerTexto(texto) ? texto : QString();
}

void LDO_ARF_PASSIVO_RISCOS(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    QString lei;
    const auto consulta = [&] {
        // The risk annex belongs to the municipality: every row, under the LDO law.
        lei = leiLDO(m, FormaLeiLDO::StrZero);
        return FragmentoSQL{
            QStringLiteral("SELECT A.CODIGO, A.LEI, A.tipo, A.PASSIVO, A.VALOR, A.providencia "
                           "FROM TCEMT_LDORISCO A "
                           "ORDER BY A.CODIGO")};
    };
    QSet<qlonglong> tipos; // the risk types written
    const auto linha = [&](LinhaArquivo &l) {
        // The register requires nothing, but the court cannot read a risk without its kind (a code of its
        // table) or its description: a row saved empty would go as a risk of no kind.
        const QString codigo = l.coluna(QStringLiteral("CODIGO"));
        const QString tipo = l.coluna(QStringLiteral("TIPO")).trimmed();
        if (tipo.isEmpty())
            m.Log(QStringLiteral("Tipo do Passivo/Risco não pode ser vazio (Código: ") + codigo +
                      QLatin1Char(')'),
                  RESOLVER_RISCOS, l.registro(), m.codigo(3, QStringLiteral("Passivo/Riscos")));
        if (l.coluna(QStringLiteral("PASSIVO")).trimmed().isEmpty())
            m.Log(QStringLiteral("Descrição do Passivo/Risco não pode ser vazia (Código: ") + codigo +
                      QLatin1Char(')'),
                  RESOLVER_RISCOS, l.registro(), m.codigo(4, QStringLiteral("Passivo/Riscos")));
        l.acrescentar();
        l.texto(QStringLiteral("LEI_Numero"), lei, 10);
        if (!tipo.isEmpty()) {
            if (const auto n = m.inteiroOuErro(tipo, QStringLiteral("TPC_Codigo"), RESOLVER_RISCOS)) {
                l.definir(QStringLiteral("TPC_Codigo"), *n);
                tipos.insert(*n);
            }
        }
        l.texto(QStringLiteral("LARFPR_DescricaoPassivo"), l.coluna(QStringLiteral("PASSIVO")), 255);
        l.definir(QStringLiteral("LARFPR_Valor"), m.Ret(V, l.coluna(QStringLiteral("VALOR")), 17));
        l.texto(QStringLiteral("LARFPR_DescricaoProvidencias"), l.coluna(QStringLiteral("PROVIDENCIA")), 255);
    };
    const auto fim = [&](LinhaArquivo &l) {
        if (l.consulta().vazia())
            m.Log(QStringLiteral("LDO Passivo Riscos esta sem lançamento e é necessário."), RESOLVER_RISCOS,
                  0, m.codigo(1, QStringLiteral("Passivo/Riscos")));
        // Every required type by its value: a type 10 does not stand for a type 1.
        for (const qlonglong requerido : tiposPassivoExigidos()) {
            if (!tipos.contains(requerido))
                m.Log(QStringLiteral("LDO Passivo Riscos esta sem lançamento de TIPO \"") +
                          QString::number(requerido) + QStringLiteral("\" e é necessário."),
                      RESOLVER_RISCOS, 0, m.codigo(2, QStringLiteral("Passivo/Riscos")));
        }
    };
    m.gerarArquivo({QStringLiteral("LDO_ARF_PASSIVO_RISCOS.XML"), QStringLiteral("LDO_ARF_PASSIVO_RISCOS")},
                   consulta, linha, fim);
}

void LRF_ESTIMATIVA_IMPACTO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    const auto consulta = [&] {
        // The planning of year N is made during year N-1: the planning load sends the estimates dated before
        // the exercise, the monthly load those of its month.
        const FragmentoSQL periodo =
            c.tipoCarga() == PecasPlanejamento
                ? FragmentoSQL{QStringLiteral(
                      "EXTRACT(YEAR FROM A.DATA) < (SELECT CADCLI.MEXER FROM CADCLI)")}
                : FragmentoSQL{
                      QStringLiteral("EXTRACT(MONTH FROM A.DATA) = ? "
                                     "  AND EXTRACT(YEAR FROM A.DATA) = (SELECT CADCLI.MEXER FROM CADCLI)"),
                      {c.parametros().numeroMes()}};
        return QStringLiteral("SELECT A.CODIGO, A.data, A.entidade AS EMPRESA, A.tipo, A.declaracao, A.ato "
                              "FROM tcemt_lrf_estimativa A "
                              "WHERE ") +
               periodo + c.daEntidade(QStringLiteral("A.entidade")) + QStringLiteral(" ORDER BY A.CODIGO");
    };
    m.gerarArquivo(
        {QStringLiteral("LRF_ESTIMATIVA_IMPACTO.XML"), QStringLiteral("Lrf_Estimativa_Impacto")}, consulta,
        [&](LinhaArquivo &l) {
            const QString codigo = l.coluna(QStringLiteral("CODIGO"));
            const QString pdf = QStringLiteral("LRFEI_") + c.parametros().ano() + c.parametros().mes() +
                                QLatin1Char('_') + STRZERO(codigo, 5) + QStringLiteral(".PDF");
            if (m.politica().procuraPDF)
                CodigosAplic::avisarPDFAusente(m, pdf,
                                               QStringLiteral("Indicativo: Crie ou altere Arquivo ") + pdf +
                                                   QStringLiteral(" confome solicitado pelo Aplic"),
                                               QString(),
                                               m.codigo(1, QStringLiteral("Estimativa de Impacto")));
            // A longer name would be cut by its field, and the record would name a file that is not there.
            if (const QString excedente = CodigosAplic::nomeArquivoExcedente(pdf, LARGURA_NOME_ESTIMATIVA);
                !excedente.isEmpty()) {
                m.arquivoAtual().Advertencia = false;
                m.Log(QStringLiteral("Código da Estimativa de Impacto ") + codigo +
                          QStringLiteral(" longo demais: ") + excedente,
                      RESOLVER_ESTIMATIVA + QStringLiteral(": o código da estimativa cabe no nome do arquivo "
                                                           "com até 5 dígitos."),
                      l.registro(), m.codigo(2, QStringLiteral("Estimativa de Impacto")));
            }
            // The register lets the type go empty, which the file would send as 0, a code the court's
            // table of impact types does not hold.
            if (l.coluna(QStringLiteral("TIPO")).trimmed().isEmpty())
                m.Log(QStringLiteral("Tipo de Impacto da Estimativa de Impacto ") + codigo +
                          QStringLiteral(" não pode ser vazio"),
                      RESOLVER_ESTIMATIVA, l.registro(),
                      m.codigo(3, QStringLiteral("Estimativa de Impacto")));
            l.acrescentar();
            l.definir(QStringLiteral("LRFEI_NumSequencial"), codigo.toLongLong());
            l.data(QStringLiteral("LRFEI_Data"), l.coluna(QStringLiteral("DATA")));
            l.definir(QStringLiteral("TIMPLRF_Codigo"),
                      m.Ret(QStringLiteral("I"), l.coluna(QStringLiteral("TIPO")), 0).toLongLong());
            l.texto(QStringLiteral("LRFEI_ExisteDeclaracao"), l.coluna(QStringLiteral("DECLARACAO")), 1);
            l.texto(QStringLiteral("LRFEI_NomeArqPDF"), pdf, LARGURA_NOME_ESTIMATIVA);
            l.texto(QStringLiteral("LRFEI_Ato"), l.coluna(QStringLiteral("ATO")), 255);
        });
}

void LDO_AMF_META_FISCAL(ContextoGeracao &c)
{
    // Its own loop: two queries, the goals and then the earlier years, feed the one file.
    MotorGeracao &m = c.motor();
    c.motor().arquivoAtual().ArqXML = QStringLiteral("LDO_AMF_META_FISCAL.XML");
    c.motor().arquivoAtual().VarChavePrimaria.clear();
    if (!m.CRIAR_ARQ())
        return;
    TabelaMemoria &t = m.dados().recriar(QStringLiteral("LDO_AMF_META_FISCAL"));
    // A law number without digits leaves the reference empty (LDO.XML logs the missing law).
    const QString lei = leiLDO(m, FormaLeiLDO::IntZero);

    auto gravar = [&](int tmf, int tvmf, const QString &valor) {
        t.acrescentar({m.Ret(S, lei, 10), tmf, tvmf, m.Ret(V, valor, 2)});
    };

    // The goals: the row of COD 1 of the year feeds the five goal types alike.
    static const char *const colunasMeta[] = {"VCRRA", "VCSTA", "VCRRB", "VCSTB", "VCRRC", "VCSTC"};
    m.SQL(QStringLiteral(
              "SELECT   LM.VCRRA, LM.VCSTA, LM.VCRRB, LM.VCSTB, LM.VCRRC, LM.VCSTC FROM   LDO_META LM "
              "WHERE   LM.ANO = ?  and LM.COD = 1 "),
          {c.parametros().ano()});
    TabelaMemoria &g = m.CdsGeral();
    if (g.vazia()) {
        for (int tmf = 1; tmf <= 5; ++tmf)
            for (int tvmf = 1; tvmf <= 6; ++tvmf)
                gravar(tmf, tvmf, QStringLiteral("0"));
    }
    while (!g.fim()) {
        for (int tmf = 1; tmf <= 5; ++tmf)
            for (int tvmf = 1; tvmf <= 6; ++tvmf)
                gravar(tmf, tvmf, g.texto(QString::fromLatin1(colunasMeta[tvmf - 1])));
        m.Incrementar();
    }

    // The comparison with the three earlier years: VANO3, VANO2 and VANO1 as value types 7, 8 and 9.
    m.SQL(QStringLiteral(
              "SELECT   LC.VANO1, LC.VANO2, LC.VANO3 FROM   LDO_COMPARADA LC WHERE   LC.ANO = ?  and "
              "LC.COD = 1 "),
          {c.parametros().ano()});
    if (g.vazia()) {
        for (int tvmf = 7; tvmf <= 9; ++tvmf)
            for (int tmf = 1; tmf <= 5; ++tmf)
                gravar(tmf, tvmf, QStringLiteral("0"));
    }
    while (!g.fim()) {
        for (int tmf = 1; tmf <= 5; ++tmf) {
            gravar(tmf, 7, g.texto(QStringLiteral("VANO3")));
            gravar(tmf, 8, g.texto(QStringLiteral("VANO2")));
            gravar(tmf, 9, g.texto(QStringLiteral("VANO1")));
        }
        m.Incrementar();
    }
    m.Fecha_arq(t.quantidade(), t);
}

void LDO_AMF_RENUNCIA_REC_AUMEN_DES(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    QString lei;
    // No row query: the LDO law is looked up, and the rows come from the waiver file.
    const auto consulta = [&] {
        lei = leiLDO(m, FormaLeiLDO::StrZero);
        return FragmentoSQL{};
    };
    m.gerarArquivo({QStringLiteral("LDO_AMF_RENUNCIA_REC_AUMEN_DES.XML"),
                    QStringLiteral("LDO_AMF_RENUNCIA_REC_AUMEN_DES")},
                   consulta, {}, [&](LinhaArquivo &l) {
                       TabelaMemoria &t = l.registros();
                       auto gravar = [&](int tipo, int sequencia, const QString &valor,
                                         const QString &descricao) {
                           t.acrescentar({m.Ret(S, lei, 10), tipo, sequencia, m.Ret(V, valor, 2),
                                          m.Ret(S, descricao, 255)});
                       };

                       // One record of type 1 per waiver, numbered by its row; a placeholder when there is
                       // none.
                       bool algumaRenuncia = false;
                       if (abrirRenuncia(m)) {
                           const TabelaMemoria &renuncias = m.dados().CdsVer;
                           for (int i = 0; i < renuncias.quantidade(); ++i) {
                               gravar(1, i + 1, renuncias.texto(i, QStringLiteral("vano1")),
                                      renuncias.texto(i, QStringLiteral("TRIBUTO")));
                               algumaRenuncia = true;
                           }
                           m.processarEventos();
                       }
                       if (!algumaRenuncia)
                           gravar(1, 1, QStringLiteral("0.00"), SEM_INFORMACAO);
                       // The expansion of continuing expenses always carries this single record.
                       gravar(2, 1, QStringLiteral("0.00"), SEM_INFORMACAO);
                   });
}

void LDO_AMF_COMPENSACAO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    QString lei;
    // No row query: the LDO law is looked up, and the rows come from the waiver file.
    const auto consulta = [&] {
        lei = leiLDO(m, FormaLeiLDO::StrZero);
        return FragmentoSQL{};
    };
    const QString assunto = QStringLiteral("Compensação");
    const auto registros = [&](LinhaArquivo &l) {
        if (!abrirRenuncia(m) || m.dados().CdsVer.vazia())
            return;
        // The waiver file of this load folder is the parent of every record: without it nothing can be
        // checked, so one error names it and the file stays empty.
        if (!SistemaArquivos::existeArquivo(c.motor().pastaCarga() + RENUNCIA + QStringLiteral(".XML"))) {
            m.Log(QStringLiteral("Arquivo XML \"") + RENUNCIA +
                      QStringLiteral(
                          "\" não encontrado e é necessário para validar a integridade dos dados deste "
                          "XML Filho \"") +
                      c.motor().arquivoAtual().ArqXML + QLatin1Char('"'),
                  QStringLiteral("Gere os 2 XMLS juntos para tentar resolver o problema."), m.registroAtual(),
                  m.codigo(3, assunto));
            return;
        }
        m.AbreXML(RENUNCIA);
        const TabelaMemoria &pai = m.dados().CdsVer2;
        auto naRenuncia = [&](int sequencia) {
            const QString seq = QString::number(sequencia);
            for (int i = 0; i < pai.quantidade(); ++i)
                if (pai.texto(i, QStringLiteral("LEI_Numero")) == lei &&
                    pai.texto(i, QStringLiteral("LAMFRRAD_Tipo")) == QLatin1String("1") &&
                    pai.texto(i, QStringLiteral("LAMFRRAD_NumSequencial")) == seq)
                    return true;
            return false;
        };

        TabelaMemoria &t = l.registros();
        const TabelaMemoria &renuncias = m.dados().CdsVer;
        for (int i = 0; i < renuncias.quantidade(); ++i) {
            const int sequencia = i + 1;
            if (!naRenuncia(sequencia)) {
                m.Log(QStringLiteral("Lançamento não encontrado no XML LDO_AMF_RENUNCIA_REC_AUMEN_DES "
                                     "(Lei/Tipo/NºSeq.: ") +
                          lei + QStringLiteral("/1/") + QString::number(sequencia) + QLatin1Char(')'),
                      QStringLiteral(
                          "Gere os 2 XMLS juntos para tentar resolver o problema. Verifique tambem se "
                          "foi lançado os registros no sistema de PPA/LDO."),
                      m.registroAtual(), m.codigo(1, assunto));
                continue;
            }
            // A compensation without a number is an error of its own and carries zero, never the amount of
            // another waiver.
            QString valor = valorCompensacao(renuncias.texto(i, QStringLiteral("COMPE")));
            if (valor.isEmpty()) {
                m.Log(QStringLiteral(
                          "O conteúdo do campo \"COMPENSAÇÃO\" deve ser preenchido ou maior que zero"),
                      QStringLiteral("Módulo PPA/LDO > Programas LDO > Dig. Anexos > Aba Renuncia Receitas > "
                                     "Campo Compensação"),
                      m.registroAtual(), m.codigo(2, assunto));
                valor = QStringLiteral("0.00");
            }
            t.acrescentar({m.Ret(S, lei, 10), 1, sequencia, sequencia, m.Ret(V, valor, 2),
                           m.Ret(S, renuncias.texto(i, QStringLiteral("TRIBUTO")), 255)});
        }
        m.processarEventos();
    };
    m.gerarArquivo({QStringLiteral("LDO_AMF_COMPENSACAO.XML"), QStringLiteral("LDO_AMF_COMPENSACAO")},
                   consulta, {}, registros);
}

void registrarGeradoresAnexosLDO(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    dados.definirCampos(QStringLiteral("LDO_ARF_PASSIVO_RISCOS"),
                        {campoTexto(QStringLiteral("LEI_Numero"), 10),
                         campoInteiro(QStringLiteral("TPC_Codigo")),
                         campoTexto(QStringLiteral("LARFPR_DescricaoPassivo"), 255),
                         campoTexto(QStringLiteral("LARFPR_Valor"), 17),
                         campoTexto(QStringLiteral("LARFPR_DescricaoProvidencias"), 255)});
    dados.definirCampos(QStringLiteral("Lrf_Estimativa_Impacto"),
                        {campoInteiro(QStringLiteral("LRFEI_NumSequencial")),
                         campoTexto(QStringLiteral("LRFEI_Data"), 10),
                         campoInteiro(QStringLiteral("TIMPLRF_Codigo")),
                         campoTexto(QStringLiteral("LRFEI_ExisteDeclaracao"), 1),
                         campoTexto(QStringLiteral("LRFEI_NomeArqPDF"), LARGURA_NOME_ESTIMATIVA),
                         campoTexto(QStringLiteral("LRFEI_Ato"), 255)});
    dados.definirCampos(
        QStringLiteral("LDO_AMF_META_FISCAL"),
        {campoTexto(QStringLiteral("LEI_Numero"), 10), campoInteiro(QStringLiteral("TMF_Codigo")),
         campoInteiro(QStringLiteral("TVMF_Codigo")), campoTexto(QStringLiteral("LAMF_Valor"), 17)});
    dados.definirCampos(QStringLiteral("LDO_AMF_RENUNCIA_REC_AUMEN_DES"),
                        {campoTexto(QStringLiteral("LEI_Numero"), 10),
                         campoInteiro(QStringLiteral("LAMFRRAD_Tipo")),
                         campoInteiro(QStringLiteral("LAMFRRAD_NumSequencial")),
                         campoTexto(QStringLiteral("LAMFRRAD_Valor"), 17),
                         campoTexto(QStringLiteral("LAMFRRAD_Descricao"), 255)});
    dados.definirCampos(
        QStringLiteral("LDO_AMF_COMPENSACAO"),
        {campoTexto(QStringLiteral("LEI_Numero"), 10), campoInteiro(QStringLiteral("LAMFRRAD_Tipo")),
         campoInteiro(QStringLiteral("LAMFRRAD_NumSequencial")),
         campoInteiro(QStringLiteral("LAMFC_NumSequencial")), campoTexto(QStringLiteral("LAMFC_Valor"), 17),
         campoTexto(QStringLiteral("LAMFC_Descricao"), 255)});

    registro.registrarGerador(QStringLiteral("LDO_ARF_PASSIVO_RISCOS"), LDO_ARF_PASSIVO_RISCOS);
    registro.registrarGerador(QStringLiteral("LRF_ESTIMATIVA_IMPACTO"), LRF_ESTIMATIVA_IMPACTO);
    registro.registrarGerador(QStringLiteral("LDO_AMF_META_FISCAL"), LDO_AMF_META_FISCAL);
    registro.registrarGerador(QStringLiteral("LDO_AMF_RENUNCIA_REC_AUMEN_DES"),
                              LDO_AMF_RENUNCIA_REC_AUMEN_DES);
    registro.registrarGerador(QStringLiteral("LDO_AMF_COMPENSACAO"), LDO_AMF_COMPENSACAO);
}
