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

// The latest amendment in force gives its payload: the launch date (written YYYY-MM-DD, so the texts
// sort as the dates), ";" and the payload, whose maximum is taken and read from position 12.
FragmentoSQL NumerosAditivos::PreparaSQL_CONT_NUMADITIVO() const
{
    const QString existe = QStringLiteral(
        "(Select first 1 ca.contrato from contratosaditamento CA where CA.contrato = ct.codigo) is NULL");
    FragmentoSQL f;
    f.texto =
        QStringLiteral("  case     when ") + existe +
        QStringLiteral(" then '00000000000/'||CT.ANO"
                       "    else COALESCE((SELECT SUBSTRING(MAX(CAST(CA.DTLAN AS VARCHAR(10)) || ';' || "
                       "COALESCE(CA.TERMO, '')) "
                       "FROM 12 FOR 8) FROM contratosaditamento CA WHERE CA.contrato = ct.codigo AND ") +
        vigente(QStringLiteral("CA")) +
        QStringLiteral("), '')"
                       "  end AS CONT_NUMADITIVO, "
                       "  case     when ") +
        existe +
        QStringLiteral(" then '1'"
                       "    else COALESCE((SELECT SUBSTRING(MAX(CAST(CA.DTLAN AS VARCHAR(10)) || ';' || "
                       "CASE WHEN SUBSTRING(CA.TIPOHIST FROM 1 FOR 1) IN ('2','3','4','5','6','7') "
                       "THEN SUBSTRING(CA.TIPOHIST FROM 1 FOR 1) ELSE '99' END) FROM 12 FOR 2) "
                       "FROM contratosaditamento CA WHERE CA.contrato = ct.codigo AND ") +
        vigente(QStringLiteral("CA")) +
        QStringLiteral("), '1')"
                       "  end AS CONT_NATUREZA, ");
    const QString ref = mesReferencia();
    f.parametros = {ref, ref, ref, ref};
    return f;
}

FragmentoSQL NumerosAditivos::PreparaSQL_CONV_NUMADITIVO() const
{
    const QString existe = QStringLiteral(
        "(Select first 1 cd.convenio from CADCONVADITAMENTO CD where CD.convenio = cv.convenio) is NULL");
    FragmentoSQL f;
    f.texto =
        QStringLiteral("  case     when ") + existe +
        QStringLiteral(" then '00000000000/'||CV.ANO"
                       "    else COALESCE((SELECT SUBSTRING(MAX(CAST(CD.DTLAN AS VARCHAR(10)) || ';' || "
                       "COALESCE(CD.TERMO, '')) "
                       "FROM 12 FOR 8) FROM CADCONVADITAMENTO CD WHERE CD.convenio = cv.convenio AND ") +
        vigente(QStringLiteral("CD")) +
        QStringLiteral("), '00000000000/'||CV.ANO)"
                       "  end AS CONV_NUMADITIVO, "
                       "  case     when ") +
        existe +
        QStringLiteral(" then '1'"
                       "    else COALESCE((SELECT SUBSTRING(MAX(CAST(CD.DTLAN AS VARCHAR(10)) || ';' || "
                       "CASE WHEN CD.TIPOHIST IS NOT NULL AND CD.TIPOHIST <> '' THEN SUBSTRING(CD.TIPOHIST "
                       "FROM 1 FOR 1) "
                       "WHEN CD.VALOR <> 0 AND CD.DATAENCERRAMENTO > CV.DTVENC THEN '4' "
                       "WHEN CD.VALOR = 0 AND CD.DATAENCERRAMENTO > CV.DTVENC THEN '3' "
                       "WHEN CD.VALOR <> 0 AND CD.DATAENCERRAMENTO = CV.DTVENC THEN '2' "
                       "ELSE '5' END) FROM 12 FOR 2) "
                       "FROM CADCONVADITAMENTO CD WHERE CD.convenio = cv.convenio AND ") +
        vigente(QStringLiteral("CD")) +
        QStringLiteral("), '1')"
                       "  end AS CONV_NATUREZA, ");
    const QString ref = mesReferencia();
    f.parametros = {ref, ref, ref, ref};
    return f;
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
                r.VarContNumAdit =
                    aditivo + QStringLiteral("/20") + OnlyDigit(contNumAditivo.trimmed()).mid(5, 2);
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
            if (aditivo != ZEROS)
                r.VarConvNumAditivo =
                    aditivo + QStringLiteral("/20") + OnlyDigit(convNumAditivo.trimmed()).right(2);
            else if (reportar)
                m_log.Log(QStringLiteral(
                              "Para Natureza de Convênio diferente de 1, o Numero do Aditivo do Convênio "
                              "(Convênio: ") +
                              convNumero + QStringLiteral(") não pode ser vazio"),
                          MENU_CONVENIO, registro(), codigo);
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
