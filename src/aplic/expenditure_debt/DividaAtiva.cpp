#include "DividaAtiva.h"

#include "CodigosDespesa.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "ReceitasAplic.h"
#include "RegistroGeradores.h"
#include "TiposCarga.h"

#include <QList>

using CodigosDespesa::Mensagem;
using namespace CodigosDespesa::DividaAtiva;

namespace
{

// How a file's load picks its rows by the date of its source row.
enum class Selecao {
    Inscricao, // the load's month; outside the monthly load, the years before the exercise
    Mes,       // the load's month, whatever the load
    Execucao,  // the load's month; outside the monthly load, every row
};

// How a record value comes from the row.
enum class Forma {
    Texto,         // Ret "S" of the column, cut to the width
    Mes,           // the month number zero-padded to two digits
    Data,          // Ret "D"
    Valor,         // Ret "V"
    Inteiro,       // Ret "I": the number as read, 0 when empty
    Tribunal,      // the court's code of the level code (ProcuraReceitaManual), cut to the width
    Identificacao, // the CPF or CNPJ punctuated (MascaraCnpjCpfCei), cut to the width
    Lei,           // the write-off's law, by its modality
    Motivo,        // the write-off's reason, by its modality
    Encargos,      // the write-off's charges, by its modality
    Processo,      // the court process, only for the court's fines
};

// A field of the layout: its name, the query column it comes from, its form and its width (text fields;
// dates are 10 wide, amounts 17, integers have none).
struct Campo {
    QString nome;
    QString coluna;
    Forma forma;
    int largura = 0;
};

// A check of a row: the column (after its form) must not be empty. The text of the form's log, that of the
// coded log when it differs, and the column whose value closes the text with ")" when the text names one.
struct VerificacaoDivida {
    Mensagem mensagem;
    QString coluna;
    Forma forma;
    const char16_t *texto;
    const char16_t *textoCodificado = nullptr;
    QString colunaNoTexto;
};

// One active-debt file: its query in pieces (the alias of the inscription, whose entity, year and month of
// inscription and reference year open every select; the select items between them and the level code,
// after the level code, the sums; the source, the date that selects the rows and how, which level
// expansion, how many leading columns are grouped), its layout, how each field is filled and its checks.
struct ArquivoDivida {
    const char16_t *arquivo;
    const char16_t *layout;
    char inscricao;
    const char16_t *antes;
    const char16_t *depois;
    const char16_t *somas;
    const char16_t *origem;
    const char16_t *colunaData;
    Selecao selecao;
    bool niveisDaInscricao;
    int agrupadas;
    const char16_t *resolver; // where a value that is not a number is corrected
    QList<Campo> campos;
    QList<VerificacaoDivida> verificacoes;
};

const char16_t *const MENU_TRIBUTARIA = u"Módulo TCE - MT > Lançamento Manual > Dívida Ativa > Tributária";
const char16_t *const MENU_NAO_TRIBUTARIA =
    u"Módulo TCE - MT > Lançamento Manual > Dívida Ativa > NÃO Tributária";
const char16_t *const MENU_BAIXA_NAO_TRIBUTARIA =
    u"Módulo TCE - MT > Lançamento Manual > Dívida Ativa > NÃO Tributária > Aba Lançamento de Baixa ";

const char16_t *const INSCRICAO =
    u"%1.EMPRESA, EXTRACT(YEAR FROM %1.DATAINSCRICAO) AS ANOINSC, EXTRACT(MONTH "
    u"FROM %1.DATAINSCRICAO) AS MESINSC, %1.ANOREF, ";

// The fields that every file opens with: the inscription's year, month and reference year, and the
// court's code of the level code.
QList<Campo> inscricao(const QString &prefixo)
{
    return {{prefixo + QStringLiteral("_AnoInscricao"), QStringLiteral("ANOINSC"), Forma::Texto, 4},
            {prefixo + QStringLiteral("_MesInscricao"), QStringLiteral("MESINSC"), Forma::Mes, 2},
            {prefixo + QStringLiteral("_AnoReferencia"), QStringLiteral("ANOREF"), Forma::Texto, 4},
            {QStringLiteral("ESPRC_Codigo"), QStringLiteral("ESPRC_CODIGO"), Forma::Tribunal, 16}};
}

const QList<ArquivoDivida> &arquivos()
{
    static const QList<ArquivoDivida> A{
        {u"INSCRICAO_DIV_ATIVA_TRIBUT.XML",
         u"INSCRICAO_DIV_ATIVA_TRIBUT",
         'A',
         u"A.TIPO, ",
         u"",
         u"SUM(A.VALOR) AS VALOR",
         u"TCEMT_INSCDIVTRIB A",
         u"A.DATAINSCRICAO",
         Selecao::Inscricao,
         true,
         6,
         MENU_TRIBUTARIA,
         inscricao("IDVAT") + QList<Campo>{{"IDVAT_TipoInscricao", "TIPO", Forma::Texto, 1},
                                           {"IDVAT_Valor", "VALOR", Forma::Valor, 17}},
         {}},
        {u"INSCRICAO_DIV_ATIVA_NAO_TRIBUT.XML",
         u"INSCRICAO_DIV_ATIVA_NAO_TRIBUT",
         'A',
         u"",
         u"B.INSMF AS CG_IDENTIFICACAO, A.PROCESSOTCE, A.DESCRICAO, A.CODIGO, ",
         u"SUM(A.VALOR) AS VALOR",
         u"TCEMT_INSCDIVNTRIB A LEFT JOIN DESFOR B ON B.CODIF = A.CODIF",
         u"A.DATAINSCRICAO",
         Selecao::Inscricao,
         true,
         9,
         MENU_NAO_TRIBUTARIA,
         inscricao("IDVATN") +
             QList<Campo>{{"CG_Identificacao", "CG_IDENTIFICACAO", Forma::Identificacao, 20},
                          {"IDVATN_NumSequencial", "CODIGO", Forma::Inteiro},
                          {"IDVATN_Valor", "VALOR", Forma::Valor, 17},
                          {"IDVATN_NumProcessoTCE", "PROCESSOTCE", Forma::Processo, 14},
                          {"IDVATN_Descricao", "DESCRICAO", Forma::Texto, 100}},
         {{{1, u"Código do Devedor", MENU_NAO_TRIBUTARIA, nullptr, false, false, nullptr, false, 4},
           "CG_IDENTIFICACAO",
           Forma::Identificacao,
           u"Código do Devedor não pode ser vazio (Código Cadastro:",
           nullptr,
           "CODIGO"}}},
        {u"BAIXA_DIV_ATIVA_TRIBUT.XML",
         u"Baixa_Div_Ativa_Tribut",
         'B',
         u"B.TIPO, ",
         u"EXTRACT(MONTH FROM A.DTBAIXA) AS BXDVAT_MESREFERENCIA, A.DTBAIXA, A.MODALIDADE, A.LEI_NUMERO, "
         u"A.CODIGO, A.ANOLEI, A.MOTIVO, ",
         u"SUM(A.VLRPRINCIPAL) AS VLRPRINCIPAL, SUM(A.VLRENCARGOS) AS VLRENCARGOS",
         u"TCEMT_BXDIVTRIB A LEFT JOIN TCEMT_INSCDIVTRIB B ON B.CODIGO = A.CODINSC",
         u"A.DTBAIXA",
         Selecao::Mes,
         false,
         13,
         MENU_TRIBUTARIA,
         inscricao("IDVAT") + QList<Campo>{{"IDVAT_TipoInscricao", "TIPO", Forma::Texto, 1},
                                           {"BXDVAT_ModalidadeBaixa", "MODALIDADE", Forma::Inteiro},
                                           {"BXDVAT_MesReferencia", "BXDVAT_MESREFERENCIA", Forma::Mes, 2},
                                           {"BXDVAT_Data", "DTBAIXA", Forma::Data, 10},
                                           {"BXDVAT_NumSequencial", "CODIGO", Forma::Inteiro},
                                           {"BXDVAT_ValorPrincipal", "VLRPRINCIPAL", Forma::Valor, 17},
                                           {"BXDVAT_ValorEncargos", "VLRENCARGOS", Forma::Encargos, 17},
                                           {"LEI_Numero", "LEI_NUMERO", Forma::Lei, 10},
                                           {"BXDVAT_Motivo", "MOTIVO", Forma::Motivo, 120}},
         {}},
        {u"BAIXA_DIV_ATIVA_NAO_TRIBUT.XML",
         u"Baixa_Div_Ativa_Nao_Tribut",
         'B',
         u"",
         u"A.DTBAIXA, A.MODALIDADE, A.LEI_NUMERO, A.ANOLEI, A.MOTIVO, A.CODINSC AS SEQUENCIAL, D.INSMF, ",
         u"SUM(A.VLRPRINCIPAL) AS VLRPRINCIPAL, SUM(A.VLRENCARGOS) AS VLRENCARGOS",
         u"TCEMT_BXDIVNTRIB A LEFT JOIN TCEMT_INSCDIVNTRIB B ON B.CODIGO = A.CODINSC LEFT JOIN DESFOR D ON "
         u"D.CODIF = B.CODIF",
         u"A.DTBAIXA",
         Selecao::Mes,
         false,
         12,
         MENU_NAO_TRIBUTARIA,
         inscricao("IDVATN") + QList<Campo>{{"BXDVATN_Data", "DTBAIXA", Forma::Data, 10},
                                            {"CG_Identificacao", "INSMF", Forma::Identificacao, 20},
                                            {"IDVATN_NumSequencial", "SEQUENCIAL", Forma::Inteiro},
                                            {"BXDVATN_ModalidadeBaixa", "MODALIDADE", Forma::Inteiro},
                                            {"BXDVATN_ValorPrincipal", "VLRPRINCIPAL", Forma::Valor, 17},
                                            {"BXDVATN_ValorEncargos", "VLRENCARGOS", Forma::Encargos, 17},
                                            {"LEI_Numero", "LEI_NUMERO", Forma::Lei, 10},
                                            {"BXDVATN_Motivo", "MOTIVO", Forma::Motivo, 120}},
         {{{1, u"Código do Devedor", MENU_BAIXA_NAO_TRIBUTARIA},
           "INSMF",
           Forma::Identificacao,
           u"Código do Devedpr não pode ser vazio",
           u"Código do Devedor não pode ser vazio",
           {}},
          {{2, u"Código da Inscrição",
            u"Módulo TCE - MT > Lançamento Manual > Dívida Ativa > Não Tributária > Aba Lançamento de Baixa",
            MENU_BAIXA_NAO_TRIBUTARIA},
           "SEQUENCIAL",
           Forma::Texto,
           u"Código do Inscrição não pode ser vazio",
           u"Código da Inscrição não pode ser vazio",
           {}}}},
        {u"EXECUCAO_DIV_ATIVA_TRIBUTARIA.XML",
         u"EXECUCAO_DIV_ATIVA_TRIBUTARIA",
         'B',
         u"B.TIPO, ",
         u"D.INSMF, A.DATAEXEC, A.NUMPROTOC, A.SITUACAO, ",
         u"SUM(A.VALOREXEC) AS VALOREXEC",
         u"TCEMT_EXECDIVTRIB A LEFT JOIN TCEMT_INSCDIVTRIB B ON B.CODIGO = A.CODINSC LEFT JOIN DESFOR D ON "
         u"D.CODIF = A.CODIF",
         u"A.DATAEXEC",
         Selecao::Execucao,
         false,
         10,
         MENU_TRIBUTARIA,
         inscricao("IDVAT") + QList<Campo>{{"IDVAT_TipoInscricao", "TIPO", Forma::Texto, 1},
                                           {"CG_Identificacao", "INSMF", Forma::Texto, 20},
                                           {"EDAT_NumProtocolo", "NUMPROTOC", Forma::Texto, 16},
                                           {"EDAT_Data", "DATAEXEC", Forma::Data, 10},
                                           {"EDAT_Situacao", "SITUACAO", Forma::Texto, 1},
                                           {"EDAT_Valor", "VALOREXEC", Forma::Valor, 17}},
         {}},
        {u"EXECUCAO_DIV_ATIVA_NAO_TRIBUT.XML",
         u"EXECUCAO_DIV_ATIVA_NAO_TRIBUT",
         'B',
         u"",
         u"D.INSMF, A.NUMPROTOC, B.CODIGO, A.DATAEXEC, A.SITUACAO, ",
         u"SUM(A.VALOREXEC) AS VALOREXEC",
         u"TCEMT_EXECDIVNTRIB A LEFT JOIN TCEMT_INSCDIVNTRIB B ON B.CODIGO = A.CODINSC LEFT JOIN DESFOR D ON "
         u"D.CODIF = B.CODIF",
         u"A.DATAEXEC",
         Selecao::Execucao,
         false,
         10,
         MENU_NAO_TRIBUTARIA,
         inscricao("IDVATN") + QList<Campo>{{"CG_Identificacao", "INSMF", Forma::Texto, 20},
                                            {"EDANT_NumProtocolo", "NUMPROTOC", Forma::Texto, 16},
                                            {"IDVATN_NumSequencial", "CODIGO", Forma::Inteiro},
                                            {"EDANT_Data", "DATAEXEC", Forma::Data, 10},
                                            {"EDANT_Situacao", "SITUACAO", Forma::Texto, 1},
                                            {"EDANT_Valor", "VALOREXEC", Forma::Valor, 17}},
         {}},
    };
    return A;
}

const ArquivoDivida &arquivo(const QString &nome)
{
    for (const ArquivoDivida &a : arquivos())
        if (QString::fromUtf16(a.arquivo) == nome)
            return a;
    Q_UNREACHABLE();
}

// The rows of the load as the file selects them, with the value bound when there is one.
FragmentoSQL selecao(const ArquivoDivida &a, const ContextoGeracao &c)
{
    const QString coluna = QString::fromUtf16(a.colunaData);
    if (a.selecao == Selecao::Mes || c.cargaMensal())
        return CodigosDespesa::mesDoExercicio(coluna, c);
    if (a.selecao == Selecao::Inscricao)
        return {QStringLiteral(" EXTRACT(YEAR FROM %1) < (SELECT CADCLI.MEXER FROM CADCLI) ").arg(coluna),
                {}};
    return {QStringLiteral(" 1 = 1 "), {}};
}

// One select per level of the revenue code, joined by UNION ALL and ordered by the grouped columns (the
// first six decide; the rest only make the order of equal rows the same on every run).
FragmentoSQL consulta(const ArquivoDivida &a, const ContextoGeracao &c)
{
    const QString antes =
        QString::fromUtf16(INSCRICAO).arg(QLatin1Char(a.inscricao)) + QString::fromUtf16(a.antes);
    const FragmentoSQL onde = selecao(a, c);
    const FragmentoSQL entidade = c.daEntidade(QLatin1Char(a.inscricao) + QStringLiteral(".EMPRESA"));
    const QList<NivelReceita> niveis = a.niveisDaInscricao ? niveisInscricao(QStringLiteral("A.CODRE"))
                                                           : niveisReferidos(QStringLiteral("B.CODRE"));
    QStringList grupo;
    for (int i = 1; i <= a.agrupadas; ++i)
        grupo << QString::number(i);
    FragmentoSQL r;
    QStringList selecoes;
    for (const NivelReceita &n : niveis) {
        selecoes << QStringLiteral("SELECT ") + antes + n.codigo + QStringLiteral(" AS ESPRC_CODIGO, ") +
                        QString::fromUtf16(a.depois) + QString::fromUtf16(a.somas) +
                        QStringLiteral(" FROM ") + QString::fromUtf16(a.origem) + QStringLiteral(" WHERE ") +
                        onde.texto + n.condicao + entidade.texto + QStringLiteral(" GROUP BY ") +
                        grupo.join(QLatin1Char(','));
        r.parametros << onde.parametros << entidade.parametros;
    }
    r.texto = selecoes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY ") +
              grupo.join(QLatin1Char(','));
    return r;
}

// A record value as its form says; the court's code is looked up (and logged when unknown) once per row,
// before the checks.
QVariant valorCampo(MotorGeracao &m, const ArquivoDivida &a, const Campo &campo, const QString &tribunal)
{
    const TabelaMemoria &g = m.CdsGeral();
    const QString v = g.texto(campo.coluna);
    const QString S = QStringLiteral("S");
    switch (campo.forma) {
    case Forma::Texto:
        return m.Ret(S, v, campo.largura);
    case Forma::Mes:
        return STRZERO(v, 2);
    case Forma::Data:
        return m.Ret(QStringLiteral("D"), v, 10);
    case Forma::Valor:
        return m.Ret(QStringLiteral("V"), v, 2);
    case Forma::Inteiro: {
        if (Empty(v))
            return 0;
        const std::optional<qlonglong> n =
            m.inteiroOuErro(v.trimmed(), campo.nome, QString::fromUtf16(a.resolver));
        return n ? QVariant(*n) : QVariant();
    }
    case Forma::Tribunal:
        return m.Ret(S, tribunal, campo.largura);
    case Forma::Identificacao:
        return m.Ret(S, MascaraCnpjCpfCei(v), campo.largura);
    case Forma::Lei:
        return m.Ret(S,
                     leiDaBaixa(g.texto(QStringLiteral("MODALIDADE")), v, g.texto(QStringLiteral("ANOLEI"))),
                     campo.largura);
    case Forma::Motivo:
        return m.Ret(S, baixaTemMotivo(g.texto(QStringLiteral("MODALIDADE"))) ? v : QString(), campo.largura);
    case Forma::Encargos:
        return baixaTemEncargos(g.texto(QStringLiteral("MODALIDADE"))) ? m.Ret(QStringLiteral("V"), v, 2)
                                                                       : QString();
    case Forma::Processo:
        return m.Ret(S, processoTCE(g.texto(QStringLiteral("ESPRC_CODIGO")), v), campo.largura);
    }
    return {};
}

void gerar(ContextoGeracao &c, const QString &nome)
{
    const ArquivoDivida &a = arquivo(nome);
    MotorGeracao &m = c.motor();
    const auto linha = [&](LinhaArquivo &l) {
        const QString tribunal = ProcuraReceitaManual(c, l.coluna(QStringLiteral("ESPRC_CODIGO")));
        for (const VerificacaoDivida &v : a.verificacoes) {
            const Campo campo{QString(), v.coluna, v.forma, 20};
            if (!Empty(valorCampo(m, a, campo, tribunal).toString()))
                continue;
            QString texto = QString::fromUtf16(v.texto);
            QString codificado = v.textoCodificado ? QString::fromUtf16(v.textoCodificado) : QString();
            if (!v.colunaNoTexto.isEmpty()) {
                const QString fim = l.coluna(v.colunaNoTexto) + QLatin1Char(')');
                texto += fim;
                if (!codificado.isEmpty())
                    codificado += fim;
            }
            l.verificar(v.mensagem, texto, codificado);
        }
        l.acrescentar();
        for (const Campo &campo : a.campos)
            l.definir(campo.nome, valorCampo(m, a, campo, tribunal));
    };
    m.gerarArquivo(
        {nome, QString::fromUtf16(a.layout)},
        [&] {
            m.ArqAplic(QStringLiteral("ESPECIFICACAO_RECEITA"), m.dados().CdsVer);
            return consulta(a, c);
        },
        linha);
}

void declararLayout(TDMAplic2017 &dados, const ArquivoDivida &a)
{
    QList<DefCampo> campos;
    for (const Campo &campo : a.campos) {
        if (campo.forma == Forma::Inteiro)
            campos << campoInteiro(campo.nome);
        else
            campos << campoTexto(campo.nome, campo.largura);
    }
    dados.definirCampos(QString::fromUtf16(a.layout), campos);
}

} // namespace

void INSCRICAO_DIV_ATIVA_TRIBUT(ContextoGeracao &c)
{
    gerar(c, QStringLiteral("INSCRICAO_DIV_ATIVA_TRIBUT.XML"));
}

void INSCRICAO_DIV_ATIVA_NAO_TRIBUT(ContextoGeracao &c)
{
    gerar(c, QStringLiteral("INSCRICAO_DIV_ATIVA_NAO_TRIBUT.XML"));
}

void BAIXA_DIV_ATIVA_TRIBUT(ContextoGeracao &c)
{
    gerar(c, QStringLiteral("BAIXA_DIV_ATIVA_TRIBUT.XML"));
}

void BAIXA_DIV_ATIVA_NAO_TRIBUT(ContextoGeracao &c)
{
    gerar(c, QStringLiteral("BAIXA_DIV_ATIVA_NAO_TRIBUT.XML"));
}

void EXECUCAO_DIV_ATIVA_TRIBUTARIA(ContextoGeracao &c)
{
    gerar(c, QStringLiteral("EXECUCAO_DIV_ATIVA_TRIBUTARIA.XML"));
}

void EXECUCAO_DIV_ATIVA_NAO_TRIBUT(ContextoGeracao &c)
{
    gerar(c, QStringLiteral("EXECUCAO_DIV_ATIVA_NAO_TRIBUT.XML"));
}

void registrarGeradoresDividaAtiva(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    for (const ArquivoDivida &a : arquivos())
        declararLayout(dados, a);
    registro.registrarGerador(QStringLiteral("INSCRICAO_DIV_ATIVA_TRIBUT"), INSCRICAO_DIV_ATIVA_TRIBUT);
    registro.registrarGerador(QStringLiteral("INSCRICAO_DIV_ATIVA_NAO_TRIBUT"),
                              INSCRICAO_DIV_ATIVA_NAO_TRIBUT);
    registro.registrarGerador(QStringLiteral("BAIXA_DIV_ATIVA_TRIBUT"), BAIXA_DIV_ATIVA_TRIBUT);
    registro.registrarGerador(QStringLiteral("BAIXA_DIV_ATIVA_NAO_TRIBUT"), BAIXA_DIV_ATIVA_NAO_TRIBUT);
    registro.registrarGerador(QStringLiteral("EXECUCAO_DIV_ATIVA_TRIBUTARIA"), EXECUCAO_DIV_ATIVA_TRIBUTARIA);
    registro.registrarGerador(QStringLiteral("EXECUCAO_DIV_ATIVA_NAO_TRIBUT"), EXECUCAO_DIV_ATIVA_NAO_TRIBUT);
}
