/*
 * Turns the number and year of a cited law into the reference the record carries, and logs when
 * either is missing or when the law table has no such law. VerificaLEI normalises both values and
 * asks leiCadastrada, which answers from m_cadastradas or, for a combination not yet seen, from
 * the database. A law that is not found still yields its reference, while a missing number or year
 * yields an empty string. Negative answers are kept too, so a law registered later is seen only
 * after limpar.
 */
#include "VerificacaoLei.h"

#include "Excecoes.h"
#include "Funcoes.h"
#include "GravadorConsultas.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace
{

const QString CODIGO_LEI = QStringLiteral("VERIF.LEI.N");

// Doubles the inner apostrophes before wrapping: D'AVILA becomes 'D''AVILA'. The result goes into
// log text; the query binds its values instead.
QString comApostrofos(QString s)
{
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// A whole number written only with digits (blanks around it allowed, as the database reads a number
// from a text); anything else cannot equal a number of the law table.
bool inteiro(const QString &texto, qlonglong *valor)
{
    const QString t = texto.trimmed();
    // Eighteen digits fit in a qlonglong whatever they are, so toLongLong below cannot overflow.
    if (t.isEmpty() || t.size() > 18)
        return false;
    // A sign or a decimal point fails here as well: "-5" and "1.0" are refused.
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    *valor = t.toLongLong();
    return true;
}

} // namespace

QString VerificacaoLei::anoComSeculo(const QString &ano)
{
    if (ano.size() >= 4)
        return ano;
    // The order is that of text, with "30" as the first value of the 1900s: "29" gives 2029 and
    // "30" gives 1930.
    if (QString::compare(ano, QStringLiteral("30")) < 0 || QString::compare(ano, QStringLiteral("99")) > 0)
        return QStringLiteral("20") + ano;
    return QStringLiteral("19") + ano;
}

QString VerificacaoLei::dicaLeiVazia(const QString &tipo)
{
    static const QHash<QString, QString> dicas{
        {QStringLiteral("ORCAMENTO"), QStringLiteral("Orçamento > Parâmetros > Orçamentário")},
        {QStringLiteral("PPA"),
         QStringLiteral("PPA > Lei do PPA > Campo Lei e Data da Lei ou verifique se todas as "
                        "leis foram importadas e existem no menu Alterações.")},
        {QStringLiteral("LDO"), QStringLiteral("LDO > Lei da LDO > Campo Lei e Data da Lei")},
        {QStringLiteral("LEI"), QStringLiteral("LANÇTO MANUAL > 01.00 - Lei > Cadastre a Lei por completo")},
        {QStringLiteral("CONSELHO"),
         QStringLiteral("LANÇTO MANUAL > 05.00 - Conselho Municipal > 05.01 Cadastro > Campo Lei e Ano")},
        {QStringLiteral("BENEFICIO"),
         QStringLiteral("LANÇTO MANUAL > 06.00 - Previdencia > 06.01 Beneficio > Campo Lei e Ano")},
        {QStringLiteral("CONTRIBUICAO"),
         QStringLiteral("LANÇTO MANUAL > 06.00 - Previdencia > 06.02 Contribuição > Campo Lei e Ano")},
        {QStringLiteral("REMUNERACAO"),
         QStringLiteral("LANÇTO MANUAL > 11.00 - Responsáveis > 11.02 Remuneração > Campo Lei e Ano")},
        {QStringLiteral("SCI"),
         QStringLiteral("LANÇTO MANUAL > 10.00 - Controle Interno > 10.01 SCI > Campo Lei e Ano")},
        {QStringLiteral("DIVIDAPUBLICA"),
         QStringLiteral("LANÇTO MANUAL > 12.00 - Divida Publica > 12.01 Inscrição > Campo Lei e Ano")},
        {QStringLiteral("PATRIMONIO"),
         QStringLiteral("PATRIMONIO > Cadastro > Aba Origem > Numero e data do Docto.")},
    };
    // A kind without an entry gives an empty string, which VerificaLEI takes as "log nothing".
    return dicas.value(tipo);
}

QString VerificacaoLei::VerificaLEI(const QString &tipo, const QString &VarLei, bool MostraErro,
                                    QString VarTipo, const QString &VarEmp, const QString &VarAno)
{
    const QString numero = STRZERO(VarLei, 5);
    if (numero == QLatin1String("00000") || STRZERO(VarAno, 4) == QLatin1String("0000")) {
        const QString dica = dicaLeiVazia(tipo);
        if (MostraErro && !dica.isEmpty()) {
            QString texto = QStringLiteral("Lei/Ano não pode ser vazio");
            // For PATRIMONIO, VarTipo carries text to finish the message, not the nature of a law.
            if (tipo == QLatin1String("PATRIMONIO"))
                texto += QLatin1Char('.') + VarTipo;
            m_log.Log(texto, dica, m_registro(), {CODIGO_LEI, QStringLiteral("Lei")});
        }
        return {};
    }

    // Cleared so that this text does not become a nature condition in the query or in the log
    // message.
    if (tipo == QLatin1String("PATRIMONIO"))
        VarTipo.clear();
    const QString ano = anoComSeculo(VarAno);

    // The lookup comes first in the condition, so it runs, and may throw, even when MostraErro is
    // false.
    if (!leiCadastrada(numero, ano, VarTipo, VarEmp) && MostraErro) {
        m_arquivo.Advertencia = true;
        const QString dica =
            QStringLiteral("Configurações > Lançamento Manual > Lei (Verifique tambem a natureza da "
                           "lei. Exemplo: 05 = LOA, 06 = LDO, 07 = PPA)");
        // By policy the entry has either just the code and the hint, with row 0, or the full
        // description with the current row.
        if (m_politica.leiAusenteSoCodigo) {
            m_log.Log(QString(), dica, 0, {CODIGO_LEI, QStringLiteral("Verificar Lei")});
        } else {
            QString texto =
                QStringLiteral("Lei não esta cadastrada na tabela de Leis (Lei: ") + comApostrofos(VarLei);
            if (!VarTipo.isEmpty())
                texto += QStringLiteral(" - Tipo: ") + comApostrofos(VarTipo);
            texto += QLatin1Char(')');
            m_log.Log(texto, dica, m_registro());
        }
    }
    return numero + QLatin1Char('/') + ano;
}

// The number, year, nature and entity go in as bound values. The law table keeps number, year and
// entity as integers: a text that is not a whole number matches no law (the database would refuse to
// compare it).
bool VerificacaoLei::leiCadastrada(const QString &numero, const QString &ano, const QString &natureza,
                                   const QString &empresa)
{
    qlonglong nLei = 0, nAno = 0, nEmpresa = 0;
    // Refused before the cache and the database are touched.
    if (!inteiro(numero, &nLei) || !inteiro(ano, &nAno))
        return false;
    if (!empresa.isEmpty() && !inteiro(empresa, &nEmpresa))
        return false;

    // The separator keeps neighbouring texts apart: without it "1" + "23" and "12" + "3" would
    // share one key.
    const QString chave = numero + QChar(0x1F) + ano + QChar(0x1F) + natureza + QChar(0x1F) + empresa;
    if (const auto it = m_cadastradas.constFind(chave); it != m_cadastradas.constEnd())
        return it.value();

    QString sql = QStringLiteral("SELECT FIRST 1 1 FROM TCEMT_LEI WHERE LEI_NUMERO = ? AND LEI_ANO = ?");
    // The values follow the order of the question marks; a condition added below must append its
    // value at the same point.
    QVariantList valores{nLei, nAno};
    if (!natureza.isEmpty()) {
        // A stored nature shorter than two characters is padded with blanks on the left, and what
        // follows the second character is ignored.
        sql += QStringLiteral(" AND SUBSTRING(LPAD(NATUREZA, 2) FROM 1 FOR 2) = CAST(? AS VARCHAR(30))");
        valores.append(natureza);
    }
    if (!empresa.isEmpty()) {
        sql += QStringLiteral(" AND EMPRESA = ?");
        valores.append(nEmpresa);
    }
    if (GravadorConsultas *g = GravadorConsultas::instalado())
        g->consulta(sql, valores);
    QSqlQuery q(m_banco());
    if (!q.prepare(sql))
        throw ErroBanco(q.lastError());
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, valores.at(i));
    if (!q.exec())
        throw ErroBanco(q.lastError());
    const bool cadastrada = q.next();
    // Stored only once the query has succeeded: after an exception the next call asks the database
    // again.
    m_cadastradas.insert(chave, cadastrada);
    return cadastrada;
}
