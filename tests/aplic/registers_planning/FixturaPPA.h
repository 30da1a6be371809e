/*
 * Builds and loads the rows a planning test needs, as plain SQL text. Small structs hold the
 * column values and the functions beside them format the INSERT without touching the database; a
 * case gathers the results in a QStringList. The default keys agree with one another, so a default
 * action belongs to programme 1, which belongs to law 1, and uses the same activity 2001 as the
 * default project. Call preparar first, because it empties the tables, and then inserir, which
 * runs the commands in list order. Both return false at the first command that fails.
 */
#pragma once

// Linhas do módulo PPA/LDO e do orçamento para os testes dos arquivos do PPA, da LDO e do plano
// estratégico: cada construtor devolve o INSERT de uma linha, com valores padrão para o que o caso não
// precisa; o caso é a lista desses comandos.

#include "ExecutorGerador.h"
#include "RegistroGeradores.h"
#include "RegistrosPlanejamento.h"
#include "TextosGerador.h"

#include <QStringList>

namespace fixtura_ppa
{

using TextosGerador::NULO;

// Lei do módulo (PPA_CADASTRO).
struct Lei {
    int codigo = 1;
    const char *modulo = "PPA";
    const char *tipo = "NV";
    const char *numero = "850";
    const char *data = "2013-11-20";
    const char *anoInicial = "2014";
    const char *anoFinal = "2099";
    const char *vigencia = "2014-01-01";
};
inline QString lei(const Lei &l)
{
    // The code takes %1, the lowest marker, through its own arg call; the seven texts then go in
    // together in one pass, so a percent sign inside one text is not taken for the marker of the
    // next.
    return QStringLiteral(
               "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, LEI, DTLEI, ANOINI, ANOFIM, DTINIALT) "
               "VALUES (%1, '%2', '%3', '%4', '%5', '%6', '%7', '%8')")
        .arg(l.codigo)
        .arg(QLatin1String(l.modulo), QLatin1String(l.tipo), QLatin1String(l.numero), QLatin1String(l.data),
             QLatin1String(l.anoInicial), QLatin1String(l.anoFinal), QLatin1String(l.vigencia));
}

// Lei do cadastro do sistema (TCEMT_LEI).
inline QString cadastrada(int numero, int ano, const char *natureza, int empresa = 1)
{
    // Number and year are bare numbers here, while lei writes the number as quoted text. A case
    // that wants the two tables to agree passes 850 here and "850" there.
    return QStringLiteral(
               "INSERT INTO TCEMT_LEI (EMPRESA, LEI_NUMERO, LEI_ANO, ESFERA, NATUREZA) VALUES (%1, %2, %3, "
               "'MUNICIPAL', '%4')")
        .arg(empresa)
        .arg(numero)
        .arg(ano)
        .arg(QLatin1String(natureza));
}

struct Programa {
    int codigo = 1;
    int lei = 1;
    const char *programa = "0010";
    const char *ppa = "S";
    const char *ldo = "N";
    const char *tipo = "NV";
};
inline QString programaPlano(const Programa &p)
{
    return QStringLiteral(
               "INSERT INTO PPA_PROGRAMA (CODPROG, CODLEI, PROGRAMA, PPA, LDO, TIPO_LANC) VALUES (%1, %2, "
               "'%3', '%4', '%5', '%6')")
        .arg(p.codigo)
        .arg(p.lei)
        .arg(QLatin1String(p.programa), QLatin1String(p.ppa), QLatin1String(p.ldo), QLatin1String(p.tipo));
}

struct Metas {
    // Four yearly values kept as SQL text and pasted without quotes, so "12.5" is stored as a
    // number and the word NULL leaves the column empty.
    const char *a1 = "0", *a2 = "0", *a3 = "0", *a4 = "0";
};
struct Acao {
    int codigo = 1;
    int programa = 1;
    int lei = 1;
    int empresa = 1;
    const char *orgao = "02";
    const char *projativ = "2001";
    const char *tipo = "NV";
    Metas ano;
    Metas meta;
    const char *categoria = "3";
};
inline QString acao(const Acao &a)
{
    // The first text call fills %5 to %13, ending with meta.a1, and the second fills %14 to %16.
    // Markers are filled by number and not by name, so a new column means shifting both calls.
    // FUNCAO and SUBFUNCAO are the same for each action.
    return QStringLiteral(
               "INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, EMPRESA, ORGAO, FUNCAO, SUBFUNCAO, "
               "PROJATIV, CATEGORIA, TIPO_LANC, ANO1, ANO2, ANO3, ANO4, META1, META2, META3, META4) VALUES "
               "(%1, %2, %3, %4, '%5', '10', '301', '%6', '%7', '%8', %9, %10, %11, %12, %13, %14, %15, %16)")
        .arg(a.codigo)
        .arg(a.programa)
        .arg(a.lei)
        .arg(a.empresa)
        .arg(QLatin1String(a.orgao), QLatin1String(a.projativ), QLatin1String(a.categoria),
             QLatin1String(a.tipo), QLatin1String(a.ano.a1), QLatin1String(a.ano.a2), QLatin1String(a.ano.a3),
             QLatin1String(a.ano.a4), QLatin1String(a.meta.a1))
        .arg(QLatin1String(a.meta.a2), QLatin1String(a.meta.a3), QLatin1String(a.meta.a4));
}

// Alteração ou exclusão de uma ação por uma lei (PPA_ACAOALT).
struct Alteracao {
    int acao = 1;
    // Differs from the default law 1 of Acao, so a change built with defaults comes from another
    // law than the action itself.
    int lei = 4;
    int programa = 1;
    const char *situacao = "AL";
    Metas ano;
    Metas meta;
};
inline QString alteracao(const Alteracao &a)
{
    // Three numbers fill %1 to %3, eight texts fill %4 to %11 and the last target fills %12.
    // SITUACAO is the one value in quotes.
    return QStringLiteral(
               "INSERT INTO PPA_ACAOALT (CODACAO, CODLEI, CODPROG, SITUACAO, ANO1, ANO2, ANO3, ANO4, META1, "
               "META2, META3, META4) VALUES (%1, %2, %3, '%4', %5, %6, %7, %8, %9, %10, %11, %12)")
        .arg(a.acao)
        .arg(a.lei)
        .arg(a.programa)
        .arg(QLatin1String(a.situacao), QLatin1String(a.ano.a1), QLatin1String(a.ano.a2),
             QLatin1String(a.ano.a3), QLatin1String(a.ano.a4), QLatin1String(a.meta.a1),
             QLatin1String(a.meta.a2), QLatin1String(a.meta.a3))
        .arg(QLatin1String(a.meta.a4));
}

inline QString programaOrcamento(const char *programa, const char *nome, const char *objetivo,
                                 const char *classif = "1")
{
    // A null nome or objetivo becomes SQL NULL, while "" becomes an empty text, so the quotes are
    // added here and not in the template. These two go through fromUtf8 because they may carry
    // accents.
    return QStringLiteral(
               "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO, CLASSIF) VALUES ('%1', %2, %3, '%4')")
        .arg(QLatin1String(programa),
             nome ? QStringLiteral("'%1'").arg(QString::fromUtf8(nome)) : QStringLiteral("NULL"),
             objetivo ? QStringLiteral("'%1'").arg(QString::fromUtf8(objetivo)) : QStringLiteral("NULL"),
             QLatin1String(classif));
}

struct Projeto {
    const char *projativ = "2001";
    const char *nome = "MANUTENÇÃO DO GABINETE";
    const char *tipo = "2";
    const char *unidade = "UN";
    // May be nullptr, which projeto writes as NULL without quotes.
    const char *indicador = "GABINETE MANTIDO";
    const char *cadastro = "2016-06-01";
};
inline QString projeto(const Projeto &p)
{
    return QStringLiteral(
               "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, UNIDADE, INDICADOR, DT_INSERIR) VALUES ('%1', "
               "'%2', '%3', '%4', %5, '%6')")
        .arg(QLatin1String(p.projativ), QString::fromUtf8(p.nome), QLatin1String(p.tipo),
             QLatin1String(p.unidade),
             p.indicador ? QStringLiteral("'%1'").arg(QString::fromUtf8(p.indicador))
                         : QStringLiteral("NULL"),
             QLatin1String(p.cadastro));
}

// Ficha do orçamento aprovado (DESORC).
inline QString orcada(int ficha, const char *programa, const char *dotacao, int empresa = 1,
                      const char *orgao = "02", const char *categoria = "3")
{
    // DOTAC is pasted without quotes, so dotacao must be a valid SQL number or NULL.
    return QStringLiteral(
               "INSERT INTO DESORC (FICHA, EMPRESA, ORGAO, UNIDADE, PROGRAMA, DOTAC, CATEGORIA) VALUES (%1, "
               "%2, '%3', '01', '%4', %5, '%6')")
        .arg(ficha)
        .arg(empresa)
        .arg(QLatin1String(orgao), QLatin1String(programa), QLatin1String(dotacao), QLatin1String(categoria));
}

// Ficha da execução (DESDIS) com uma alteração (DESALD) na data.
inline QStringList ficha(int ficha, const char *programa, const char *projativ, const char *data,
                         const char *valor, int empresa = 1, const char *orgao = "02")
{
    // In the second command %1 appears twice and one arg call fills both, so ficha 7 gets entry
    // number 7. Calling this twice with the same ficha repeats both numbers. DOTAC is fixed at 0,
    // so the budgeted value has to come from orcada.
    return {
        QStringLiteral(
            "INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, PROGRAMA, PROJATIV, DOTAC) VALUES (%1, "
            "%2, '%3', '01', '%4', %5, 0)")
            .arg(ficha)
            .arg(empresa)
            .arg(QLatin1String(orgao), QLatin1String(programa),
                 projativ ? QStringLiteral("'%1'").arg(QLatin1String(projativ)) : QStringLiteral("NULL")),
        QStringLiteral("INSERT INTO DESALD (NLANC, FICHA, IE, VALOR, DTLAN) VALUES (%1, %1, 'I', %2, '%3')")
            .arg(ficha)
            .arg(QLatin1String(valor), QLatin1String(data))};
}

struct Meta {
    int codigo = 1;
    int programa = 1;
    int lei = 1;
    const char *descricao = "COBERTURA DA ATENÇÃO BÁSICA";
    const char *unidade = "PERCENTUAL";
    const char *inicial = "60";
    const char *desejado = "80";
    const char *dezembro = nullptr; // índice apurado
};
inline QStringList meta(const Meta &m)
{
    QStringList r{
        QStringLiteral("INSERT INTO PPA_METAS (CODMETA, CODPROG, CODLEI, DESCRICAO, UNIDADE, INDICER, "
                       "INDICEF) VALUES (%1, %2, %3, '%4', '%5', %6, %7)")
            .arg(m.codigo)
            .arg(m.programa)
            .arg(m.lei)
            .arg(QString::fromUtf8(m.descricao), QLatin1String(m.unidade), QLatin1String(m.inicial),
                 QLatin1String(m.desejado))};
    // A null December index means no row at all in PPA_METAS_EXEC, which is a different state from
    // a measured zero; pass "0" for that one.
    if (m.dezembro)
        r << QStringLiteral("INSERT INTO PPA_METAS_EXEC (CODMETA, INDICEDEZ) VALUES (%1, %2)")
                 .arg(m.codigo)
                 .arg(QLatin1String(m.dezembro));
    return r;
}

// The group's layouts and generators, and the plan and budget tables emptied of the demo's rows.
inline bool preparar(ExecutorGerador &e)
{
    // The registry is local and ends with this function, so what outlasts the call is what the
    // registration did to e.dados().
    RegistroGeradores registro;
    registrarGeradoresRegistrosPlanejamento(e.dados(), registro);
    // TCEMT_LEI is emptied as well, so a law counts as registered only when the case adds it
    // through cadastrada.
    for (const char *t : {"PPA_CADASTRO", "PPA_PROGRAMA", "PPA_ACOES", "PPA_PROGALT", "PPA_ACAOALT",
                          "PPA_METAS", "PPA_METAS_EXEC", "PPA_PARAMETRO", "TABPROGRAMA", "TABPROJATIV",
                          "DESALD", "DESDIS", "DESORC", "TCEMT_LEI"})
        if (!e.executar(QStringLiteral("DELETE FROM ") + QLatin1String(t)))
            return false;
    return true;
}

inline bool inserir(ExecutorGerador &e, const QStringList &comandos)
{
    for (const QString &c : comandos)
        if (!e.executar(c))
            return false;
    return true;
}

using TextosGerador::descreverLayout;
using TextosGerador::linhas;
using TextosGerador::textoLog;

// Adjacent literals join into one text, so the line splits add nothing to it. The spelling, with
// its missing accents, is part of what a log comparison expects.
inline const QString LEI_NAO_CADASTRADA_RESOLVER =
    QStringLiteral("Configurações > Lançamento Manual > Lei (Verifique tambem a natureza da lei. Exemplo: 05 "
                   "= LOA, 06 = LDO, 07 = "
                   "PPA)");

} // namespace fixtura_ppa
