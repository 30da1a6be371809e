#include "NumerosAditivos.h"

#include "Funcoes.h"

namespace
{

const QString ZEROS = QStringLiteral("00000000000");
const QString MENU_CONTRATOS = QStringLiteral("Módulo Contas > Cadastros Auxiliares > 12 - Contratos");
const QString MENU_ADITAMENTOS =
    QStringLiteral("Módulo Contas > Cadastros Auxiliares > 12 - Contratos > Aba Aditamentos");
const QString MENU_CONVENIO = QStringLiteral("Módulo Contas > Cadastros Auxiliares > Convênio");
const QString MENU_CONVENIOS = QStringLiteral("Módulo Contas > Cadastros Auxiliares > Convênios");

// An amendment is in force when it was launched up to the reference month and closes in it or later,
// both compared as year + two-digit month.
QString vigente(const QString &a)
{
    return QStringLiteral(
               "CAST(EXTRACT(YEAR FROM %1.DTLAN) AS VARCHAR(4)) || "
               "LPAD(CAST(EXTRACT(MONTH FROM %1.DTLAN) AS VARCHAR(2)), 2, '0') <= CAST(? AS VARCHAR(6)) "
               "AND CAST(EXTRACT(YEAR FROM %1.DATAENCERRAMENTO) AS VARCHAR(4)) || "
               "LPAD(CAST(EXTRACT(MONTH FROM %1.DATAENCERRAMENTO) AS VARCHAR(2)), 2, '0') >= CAST(? AS "
               "VARCHAR(6))")
        .arg(a);
}

// The first part of "number/year" zero-padded to eleven digits; false when it holds anything but digits.
bool numeroPadrao(const QString &texto, QString *numero)
{
    const QString primeira =
        (texto.isEmpty() ? QStringLiteral("0/0") : texto).section(QLatin1Char('/'), 0, 0).trimmed();
    for (const QChar c : primeira)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    *numero = STRZERO(primeira, 11);
    return true;
}

} // namespace

QString NumerosAditivos::mesReferencia() const
{
    return m_ctx.parametros().ano() +
           (m_ctx.tipoCarga() == CargaInicial ? QStringLiteral("01") : m_ctx.parametros().mes());
}

QString NumerosAditivos::termoComAno(const QString &alias)
{
    return QStringLiteral("CASE WHEN POSITION('/' IN COALESCE(%1.TERMO, '')) > 0 "
                          "OR TRIM(COALESCE(%1.TERMO, '')) = '' THEN TRIM(COALESCE(%1.TERMO, '')) "
                          "ELSE TRIM(%1.TERMO) || '/' || "
                          "COALESCE(CAST(EXTRACT(YEAR FROM %1.DTLAN) AS VARCHAR(4)), '') END")
        .arg(alias);
}

namespace
{

// The nature of a contract amendment: the first character of its history type when it is 2 to 7, else 99.
QString naturezaContrato(const QString &a)
{
    return QStringLiteral("CASE WHEN SUBSTRING(%1.TIPOHIST FROM 1 FOR 1) IN ('2','3','4','5','6','7') "
                          "THEN SUBSTRING(%1.TIPOHIST FROM 1 FOR 1) ELSE '99' END")
        .arg(a);
}

// The nature of an agreement amendment beside its agreement CV: the first character of its history type
// when set, else by its value and its closing date against the agreement's end.
QString naturezaConvenio(const QString &a)
{
    return QStringLiteral(
               "CASE WHEN %1.TIPOHIST IS NOT NULL AND %1.TIPOHIST <> '' THEN SUBSTRING(%1.TIPOHIST "
               "FROM 1 FOR 1) "
               "WHEN %1.VALOR <> 0 AND %1.DATAENCERRAMENTO > CV.DTVENC THEN '4' "
               "WHEN %1.VALOR = 0 AND %1.DATAENCERRAMENTO > CV.DTVENC THEN '3' "
               "WHEN %1.VALOR <> 0 AND %1.DATAENCERRAMENTO = CV.DTVENC THEN '2' "
               "ELSE '5' END")
        .arg(a);
}

// The order that puts first the amendment whose columns a row gets: the one launched last; among those
// launched the same day, the greatest term (and nature), so that the number and the nature (and, in
// CONTRATO.XML, the value) are all of that one amendment.
QString ordemAditivo(const QString &a, const QString &natureza)
{
    return a + QStringLiteral(".DTLAN DESC, ") + NumerosAditivos::termoComAno(a) + QStringLiteral(" DESC, ") +
           natureza + QStringLiteral(" DESC");
}

// The rest of a subquery that picks that amendment among those (table, alias, link to the row) in force in
// the reference month.
QString emVigor(const QString &tabela, const QString &a, const QString &ligacao, const QString &natureza)
{
    return QStringLiteral(" FROM ") + tabela + QLatin1Char(' ') + a + QStringLiteral(" WHERE ") + ligacao +
           QStringLiteral(" AND ") + vigente(a) + QStringLiteral(" ORDER BY ") + ordemAditivo(a, natureza) +
           QLatin1Char(')');
}

// The number and nature columns of a row (prefixo CONT or CONV): the original's (number `original`, nature
// 1) when the row has no amendment (`semAditivo`), else those of the latest amendment in force (`emVigor`
// picks it, in the reference month `ref`); with none in force yet, the number `semVigor` and nature 1.
FragmentoSQL numeroENatureza(const QString &prefixo, const QString &semAditivo, const QString &original,
                             const QString &semVigor, const QString &a, const QString &natureza,
                             const QString &emVigor, const QString &ref)
{
    FragmentoSQL f;
    f.texto = QStringLiteral("  case     when ") + semAditivo + QStringLiteral(" then ") + original +
              QStringLiteral("    else COALESCE((SELECT FIRST 1 ") + NumerosAditivos::termoComAno(a) +
              emVigor + QStringLiteral(", ") + semVigor + QStringLiteral(")  end AS ") + prefixo +
              QStringLiteral("_NUMADITIVO,   case     when ") + semAditivo +
              QStringLiteral(" then '1'    else COALESCE((SELECT FIRST 1 ") + natureza + emVigor +
              QStringLiteral(", '1')  end AS ") + prefixo + QStringLiteral("_NATUREZA, ");
    f.parametros = {ref, ref, ref, ref};
    return f;
}

} // namespace

QString NumerosAditivos::ordemDoAditivoContrato(const QString &alias)
{
    return ordemAditivo(alias, naturezaContrato(alias));
}

QString NumerosAditivos::colunasDoAditivoConvenio(const QString &alias)
{
    return termoComAno(alias) + QStringLiteral(" AS CONV_NUMADITIVO, ") + naturezaConvenio(alias) +
           QStringLiteral(" AS CONV_NATUREZA, ");
}

// Each column is read from the latest amendment in force (emVigor); its term carries its year (termoComAno).
FragmentoSQL NumerosAditivos::PreparaSQL_CONT_NUMADITIVO() const
{
    const QString natureza = naturezaContrato(QStringLiteral("CA"));
    return numeroENatureza(QStringLiteral("CONT"),
                           QStringLiteral("(Select first 1 ca.contrato from contratosaditamento CA where "
                                          "CA.contrato = ct.codigo) is NULL"),
                           QStringLiteral("'00000000000/'||CT.ANO"), QStringLiteral("''"),
                           QStringLiteral("CA"), natureza,
                           emVigor(QStringLiteral("contratosaditamento"), QStringLiteral("CA"),
                                   QStringLiteral("CA.contrato = ct.codigo"), natureza),
                           mesReferencia());
}

FragmentoSQL NumerosAditivos::PreparaSQL_CONV_NUMADITIVO() const
{
    const QString natureza = naturezaConvenio(QStringLiteral("CD"));
    return numeroENatureza(QStringLiteral("CONV"),
                           QStringLiteral("(Select first 1 cd.convenio from CADCONVADITAMENTO CD where "
                                          "CD.convenio = cv.convenio) is NULL"),
                           QStringLiteral("'00000000000/'||CV.ANO"), QStringLiteral("'00000000000/'||CV.ANO"),
                           QStringLiteral("CD"), natureza,
                           emVigor(QStringLiteral("CADCONVADITAMENTO"), QStringLiteral("CD"),
                                   QStringLiteral("CD.convenio = cv.convenio"), natureza),
                           mesReferencia());
}

QString NumerosAditivos::campo(const QString &nome) const
{
    return m_geral.texto(m_geral.atual(), nome);
}

NumerosContrato NumerosAditivos::VerificaCONT_NumAditivo(const QString &natureza, bool reportar)
{
    const QString contNumero = campo(QStringLiteral("CONT_NUMERO"));
    const QString contAno = campo(QStringLiteral("CONT_ANO"));
    const QString contNumAditivo = campo(QStringLiteral("CONT_NUMADITIVO"));
    NumerosContrato r;

    QString numero, aditivo;
    if (!numeroPadrao(contNumero, &numero)) {
        m_log.Log(
            QStringLiteral("O Número do Contrato deve conter apenas dígitos antes da barra (Contrato: ") +
                contNumero + QLatin1Char(')'),
            MENU_CONTRATOS, registro());
        return r;
    }
    if (!numeroPadrao(contNumAditivo, &aditivo)) {
        m_log.Log(
            QStringLiteral("O Número do Aditivo deve conter apenas dígitos antes da barra (Contrato: ") +
                contNumero + QStringLiteral(" - Aditivo: ") + contNumAditivo + QLatin1Char(')'),
            MENU_ADITAMENTOS, registro());
        return r;
    }

    if (natureza == QLatin1String("99") && reportar && m_politica.avisoHistoricoAditamento) {
        m_arquivo.Advertencia = true;
        m_log.Log(QStringLiteral("Tipo de Histórico do Aditamento Inválido. (Contrato: ") + contNumero +
                      QLatin1Char(')'),
                  MENU_ADITAMENTOS, registro());
    }

    if (natureza != QLatin1String("1")) {
        if (numero != ZEROS) {
            r.VarContNumero = numero + QLatin1Char('/') + contAno;
            if (aditivo != ZEROS) {
                // The year is the term's own: a term whose year cannot be read is the row's error and
                // leaves the amendment empty, never a year made up from its digits.
                if (const auto n = numeroDoTermo(contNumAditivo))
                    r.VarContNumAdit = *n;
                else
                    m_log.Log(QStringLiteral("O Ano do Aditivo deve vir depois da barra do Termo, com 2 ou 4 "
                                             "dígitos (Contrato: ") +
                                  contNumero + QStringLiteral(" - Aditivo: ") + contNumAditivo +
                                  QLatin1Char(')'),
                              MENU_ADITAMENTOS, registro(),
                              {QStringLiteral("CONTRATO.ADITIVO.00002"), QStringLiteral("Contrato")});
            } else if (reportar) {
                m_log.Log(QStringLiteral(
                              "Para Natureza de Contrato diferente de 1, o Numero do Aditivo do Contratado "
                              "(Contrato: ") +
                              contNumero + QStringLiteral(") não pode ser vazio"),
                          MENU_CONTRATOS, registro(),
                          {QStringLiteral("CONTRATO.ADITIVO.00001"), QStringLiteral("Contrato")});
            }
        } else if (reportar) {
            m_log.Log(
                QStringLiteral(
                    "Para Natureza de Contrato diferente de 1, o Numero do Contrato precisa ser informado."),
                MENU_CONTRATOS, registro(),
                {QStringLiteral("CONTRATO.ADITIVO.00001"), QStringLiteral("Contrato")});
        }
    } else {
        if (numero != ZEROS)
            r.VarContNumero = numero + QLatin1Char('/') + contAno;
        const QString ano =
            !contAno.isEmpty()
                ? contAno
                : (!m_ctx.opcoes().AnoAtu.isEmpty() ? m_ctx.opcoes().AnoAtu : m_ctx.parametros().ano());
        r.VarContNumAdit = aditivo + QLatin1Char('/') + ano;
    }

    // Installations that number amendments after the contract: the amendment's last four digits, then the
    // contract number from its fifth digit on. Only for an amendment that was formed.
    if (m_politica.ajusteAditivoDiferenciado &&
        m_ctx.opcoes().CkNumeroAditivoDiferenciado == QLatin1String("S") && !r.VarContNumAdit.isEmpty() &&
        r.VarContNumAdit.left(11) != ZEROS)
        r.VarContNumAdit = r.VarContNumAdit.mid(7, 4) + r.VarContNumero.mid(4, 12);
    return r;
}

NumerosConvenio NumerosAditivos::VerificaCONV_NumAditivo(const QString &natureza, bool reportar)
{
    const QString convNumero = campo(QStringLiteral("CONV_NUMERO"));
    const QString anoConvenio = campo(QStringLiteral("ANOCONVENIO"));
    const QString convNumAditivo = campo(QStringLiteral("CONV_NUMADITIVO"));
    NumerosConvenio r;

    QString numero, aditivo;
    if (!numeroPadrao(convNumero, &numero)) {
        m_log.Log(
            QStringLiteral("O Número do Convênio deve conter apenas dígitos antes da barra (Convênio: ") +
                convNumero + QLatin1Char(')'),
            MENU_CONVENIOS, registro());
        return {};
    }
    if (!numeroPadrao(convNumAditivo, &aditivo)) {
        m_log.Log(
            QStringLiteral("O Número do Aditivo deve conter apenas dígitos antes da barra (Convênio: ") +
                convNumero + QStringLiteral(" - Aditivo: ") + convNumAditivo + QLatin1Char(')'),
            MENU_CONVENIO, registro());
        return {};
    }

    const CodigoLog codigo{QStringLiteral("CONVÊNIO.ADITIVO.00001"), QStringLiteral("Convênio")};
    if (natureza != QLatin1String("1")) {
        if (numero != ZEROS) {
            r.VarConvNumero = numero + QLatin1Char('/') + anoConvenio;
            if (aditivo == ZEROS) {
                if (reportar)
                    m_log.Log(QStringLiteral(
                                  "Para Natureza de Convênio diferente de 1, o Numero do Aditivo do Convênio "
                                  "(Convênio: ") +
                                  convNumero + QStringLiteral(") não pode ser vazio"),
                              MENU_CONVENIO, registro(), codigo);
            } else if (const auto n = numeroDoTermo(convNumAditivo)) {
                r.VarConvNumAditivo = *n;
            } else {
                m_log.Log(QStringLiteral("O Ano do Aditivo deve vir depois da barra do Termo, com 2 ou 4 "
                                         "dígitos (Convênio: ") +
                              convNumero + QStringLiteral(" - Aditivo: ") + convNumAditivo + QLatin1Char(')'),
                          MENU_CONVENIO, registro(),
                          {QStringLiteral("CONVÊNIO.ADITIVO.00002"), QStringLiteral("Convênio")});
            }
        } else if (reportar) {
            m_log.Log(
                QStringLiteral(
                    "Para Natureza de Convênio diferente de 1, o Numero do Convênio precisa ser informado."),
                MENU_CONVENIOS, registro(), codigo);
        }
    } else {
        if (numero != ZEROS)
            r.VarConvNumero = numero + QLatin1Char('/') + anoConvenio;
        r.VarConvNumAditivo = aditivo == ZEROS ? convNumAditivo : aditivo + QLatin1Char('/') + anoConvenio;
    }
    return r;
}

std::optional<QString> NumerosAditivos::numeroDoTermo(const QString &termo)
{
    const int barra = termo.indexOf(QLatin1Char('/'));
    if (barra < 0)
        return std::nullopt;
    const QString numero = termo.left(barra).trimmed();
    for (const QChar c : numero)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    // The digits that follow the bar (blanks before them skipped); what comes after them is not read.
    const QString resto = termo.mid(barra + 1).trimmed();
    int digitos = 0;
    while (digitos < resto.size() && resto.at(digitos) >= QLatin1Char('0') &&
           resto.at(digitos) <= QLatin1Char('9'))
        ++digitos;
    QString ano = resto.left(digitos);
    if (digitos == 2)
        ano.prepend(QStringLiteral("20"));
    else if (digitos != 4)
        return std::nullopt;
    return STRZERO(numero, 11) + QLatin1Char('/') + ano;
}

QString NumerosAditivos::AchaTipoContaContabil(const QString &codigo)
{
    const QString primeiro = codigo.left(1);
    if (primeiro != QLatin1String("0"))
        return primeiro;
    const QString grupo = codigo.mid(2, 4);
    if (grupo == QLatin1String("3114"))
        return QStringLiteral("1");
    if (grupo == QLatin1String("3121"))
        return QStringLiteral("4");
    return QStringLiteral("3");
}
