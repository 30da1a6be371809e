#pragma once

// Linhas de orçamento para os testes dos geradores do orçamento: fichas do orçamento (DESORC) e da
// execução (DESDIS), lançamentos de alteração (DESALD), decretos, parâmetros, cronogramas e liquidações,
// montadas com valores padrão e gravadas na cópia do banco modelo.
#include "ExecutorGerador.h"
#include "RegistroGeradores.h"
#include "RegistrosPlanejamento.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace fixtura
{

// Uma instrução com seus valores.
struct Linha {
    QString sql;
    QVariantList valores;
};
using Linhas = QList<Linha>;

// Uma ficha com a sua classificação; os valores padrão dão 01.002.04.122.0004.02001.3.3.90.39.00 com a
// fonte 1.0.01 e a destinação 000001.
struct Ficha {
    int ficha = 1;
    int empresa = 1;
    QString orgao = QStringLiteral("01");
    QString unidade = QStringLiteral("02");
    QString funcao = QStringLiteral("04");
    QString subfuncao = QStringLiteral("122");
    QString programa = QStringLiteral("0004");
    QString projativ = QStringLiteral("2001");
    QString categoria = QStringLiteral("3");
    QString grupo = QStringLiteral("3");
    QString modalidade = QStringLiteral("90");
    QString elemento = QStringLiteral("39");
    QString desdobro = QStringLiteral("00");
    QVariant fonro = QStringLiteral("1");
    QString dotac = QStringLiteral("0");
    QString extra = QStringLiteral("N");
    QVariant credito = QVariant(QMetaType(QMetaType::QString));
};

inline QVariant nulo()
{
    return QVariant(QMetaType(QMetaType::QString));
}

inline QVariantList valoresFicha(const Ficha &f)
{
    return {f.ficha,
            f.empresa,
            f.orgao,
            f.unidade,
            f.funcao,
            f.subfuncao,
            f.programa,
            f.projativ,
            f.categoria,
            f.grupo,
            f.modalidade,
            f.elemento,
            f.desdobro,
            QStringLiteral("1"),
            QStringLiteral("0"),
            QStringLiteral("01"),
            f.fonro,
            f.dotac};
}

// A ficha no orçamento aprovado.
inline Linha orcada(const Ficha &f)
{
    return {
        QStringLiteral(
            "INSERT INTO DESORC (FICHA, EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
            "CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, "
            "DOTAC) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, CAST(? AS NUMERIC(15,2)))"),
        valoresFicha(f)};
}

// A ficha na execução.
inline Linha executada(const Ficha &f)
{
    QVariantList v = valoresFicha(f);
    v << f.extra << f.credito;
    return {QStringLiteral(
                "INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
                "CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, "
                "DOTAC, EXTRA, CREDITO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "CAST(? AS NUMERIC(15,2)), ?, ?)"),
            v};
}

// Um lançamento de alteração da ficha.
struct Lancamento {
    int nlanc = 1;
    int ficha = 1;
    QString decreto = QStringLiteral("10");
    QVariant ie = QStringLiteral("1");
    QString valor = QStringLiteral("100.00");
    QDate data = QDate(2017, 1, 10);
    QVariant tipoRecurso = QStringLiteral("2");
};

inline Linha lancamento(const Lancamento &l)
{
    return {
        QStringLiteral(
            "INSERT INTO DESALD (NLANC, FICHA, DECRETO, IE, VALOR, DTLAN, TIPO_RECURSO) VALUES (?, ?, ?, ?, "
            "CAST(? AS NUMERIC(15,2)), ?, ?)"),
        {l.nlanc, l.ficha, l.decreto, l.ie, l.valor, l.data, l.tipoRecurso}};
}

// A day of January 2017.
inline QDate jan(int dia)
{
    return QDate(2017, 1, dia);
}

inline QVariant data(const QDate &d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

inline Linha caddecreto(const QString &numero, const QDate &dataDecreto, const QVariant &lei,
                        const QDate &dataLei)
{
    return {QStringLiteral("INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI, DTLEI) VALUES (?, ?, ?, ?)"),
            {numero, data(dataDecreto), lei, data(dataLei)}};
}

// A linha única dos parâmetros do orçamento.
inline Linha parametros(const QVariant &lei, const QDate &dataLei,
                        const QString &perce = QStringLiteral("10"),
                        const QVariant &local = QStringLiteral("DIÁRIO OFICIAL"))
{
    return {
        QStringLiteral("INSERT INTO PARAMORC (LEI, DTLEI, PERCE, LOCAL_PUBLICACAO) VALUES (?, ?, CAST(? AS "
                       "NUMERIC(15,2)), ?)"),
        {lei, data(dataLei), perce, local}};
}

// Uma lei cadastrada na TCEMT_LEI.
inline Linha lei(int empresa, int numero, int ano, const QString &natureza)
{
    return {QStringLiteral(
                "INSERT INTO TCEMT_LEI (EMPRESA, LEI_NUMERO, LEI_ANO, ESFERA, NATUREZA) VALUES (?, ?, ?, "
                "'3 - MUNICIPAL', ?)"),
            {empresa, numero, ano, natureza}};
}

inline Linha sql(const QString &texto, const QVariantList &valores = {})
{
    return {texto, valores};
}

// Os layouts e geradores do grupo declarados no executor, pelo tempo de vida do objeto.
class Geradores
{
  public:
    explicit Geradores(ExecutorGerador &e) { registrarGeradoresRegistrosPlanejamento(e.dados(), m_registro); }

  private:
    RegistroGeradores m_registro;
};

// Esvazia as tabelas do orçamento da cópia e grava as linhas.
inline bool preparar(ExecutorGerador &e, const Linhas &linhas)
{
    for (const char *tabela : {"PARAMORC", "DESORC", "RECORC", "DESALD", "DESDIS", "CADDECRETO", "CROTRAN",
                               "VIEWLIQ", "DESPES", "TCEMT_LEI", "FONRO", "TABPROJATIV"})
        if (!e.executar(QStringLiteral("DELETE FROM ") + QString::fromLatin1(tabela)))
            return false;
    for (const Linha &l : linhas)
        if (!e.executar(l.sql, l.valores))
            return false;
    return true;
}

} // namespace fixtura

Q_DECLARE_METATYPE(fixtura::Linhas)
