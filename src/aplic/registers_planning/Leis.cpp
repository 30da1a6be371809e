#include "Leis.h"

#include "CodigosAplic.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "FuncoesPPA.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"
#include "TiposCarga.h"

#include <optional>

namespace
{

const QString ASSUNTO = QStringLiteral("Lei");

QString entreApostrofos(QString s)
{
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

bool cargaPlanejamento(const ContextoGeracao &ctx)
{
    return ctx.tipoCarga() == PecasPlanejamento;
}

// The law's number as the court writes it: number zero-padded to five digits, "/", the year as
// registered.
QString numeroLei(const QString &numero, const QString &ano)
{
    return STRZERO(numero, 5) + QLatin1Char('/') + ano;
}

// The nature code as a number: the "-" of codes written like "0-5" dropped, blanks around it allowed.
// Nothing when what is left is not a whole number.
std::optional<qlonglong> naturezaNumerica(QString natureza)
{
    natureza.remove(QLatin1Char('-'));
    natureza = natureza.trimmed();
    if (natureza.isEmpty() || natureza.size() > 9)
        return std::nullopt;
    for (const QChar c : natureza)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return natureza.toLongLong();
}

// Every nature that more than one law of the entity has under the load's condition is an error of the
// file: the natures 05, 06 and 07 point to one law each (LOA, LDO, PPA). Counted over the rows LEI.XML
// reads, so two entities with one LOA each are no duplicate.
void verificarNaturezasDuplicadas(MotorGeracao &motor, const QString &condicao, QVariantList parametros)
{
    QString sql = QStringLiteral("SELECT   A.NATUREZA AS LEI_NATUREZA,   Count(*) as Registros FROM   "
                                 "TCEMT_LEI A WHERE ") +
                  condicao;
    const qlonglong empresa = motor.ctx().parametros().entidade();
    if (empresa != 0) {
        sql += QStringLiteral("  AND A.EMPRESA = ? ");
        parametros << empresa;
    }
    sql += QStringLiteral("group by 1  Having Count(A.NATUREZA) > 1 ");
    motor.SQL(sql, parametros);

    const TabelaMemoria &g = motor.CdsGeral();
    for (int i = 0; i < g.quantidade(); ++i) {
        motor.Log(QStringLiteral("Existe mais de uma Lei com essa natureza (") +
                      entreApostrofos(g.texto(i, QStringLiteral("LEI_NATUREZA"))) +
                      QStringLiteral(") em seus Registros. ") +
                      entreApostrofos(g.texto(i, QStringLiteral("REGISTROS"))) +
                      QStringLiteral(" Registros Duplicados, verifique!"),
                  QStringLiteral("Configurações > 01.00 LEI > Natureza da Lei "), 0,
                  motor.codigo(1, ASSUNTO));
    }
}

} // namespace

void geradorLEI(ContextoGeracao &ctx)
{
    MotorGeracao &motor = ctx.motor();
    const bool planejamento = cargaPlanejamento(ctx);
    const auto consulta = [&] {
        FragmentoSQL condicao;
        if (planejamento) {
            condicao.texto = QStringLiteral(
                "  EXTRACT(MONTH FROM A.DATACADASTRO) = '01' "
                "  AND EXTRACT(YEAR FROM A.DATACADASTRO) = (SELECT CADCLI.MEXER FROM CADCLI) ");
            verificarNaturezasDuplicadas(motor, condicao.texto, condicao.parametros);
        } else {
            condicao = {QStringLiteral(
                            "  EXTRACT(MONTH FROM A.DATAAPROVACAO) = ? "
                            "  AND EXTRACT(YEAR FROM A.DATAAPROVACAO) = (SELECT CADCLI.MEXER FROM CADCLI)"),
                        {mesCarga(ctx)}};
        }
        // In law order: the PDF of a law is named after its row, so the same laws must give the same names
        // from one run to the next.
        return QStringLiteral("SELECT A.EMPRESA, A.LEI_NUMERO, a.lei_ano AS ANOLEI, "
                              "SUBSTRING(A.ESFERA FROM 1 FOR 1) AS LEI_ESFERAORIGEM, "
                              "SUBSTRING(LPAD(A.NATUREZA,2) FROM 1 FOR 2) AS LEI_NATUREZA, "
                              "CASE WHEN SUBSTRING(A.ESFERA FROM 1 FOR 1) = '3' THEN A.DATAAPROVACAO END "
                              "AS DATAAPROVACAO, "
                              "CASE WHEN A.LEI_ALTERA = 'S' THEN 'S' ELSE 'N' END AS LEI_ALTERA, "
                              "A.LEI_DATAPUBLICACAO, A.LEI_VEICCOMUNICACAO "
                              "FROM TCEMT_LEI A "
                              "WHERE ") +
               condicao + ctx.daEntidade(QStringLiteral("A.EMPRESA")) +
               QStringLiteral(" ORDER BY A.LEI_ANO, A.LEI_NUMERO");
    };

    const auto linha = [&](LinhaArquivo &l) {
        const int registro = l.registro();
        const QString numero = l.coluna(QStringLiteral("LEI_NUMERO"));
        const QString esfera = l.coluna(QStringLiteral("LEI_ESFERAORIGEM"));
        l.acrescentar();
        l.texto(QStringLiteral("LEI_Numero"), numeroLei(numero, l.coluna(QStringLiteral("ANOLEI"))), 10);
        l.texto(QStringLiteral("LEI_EsferaOrigem"), esfera, 1);

        if (esfera == QLatin1String("3")) {
            const QString aprovacao = l.coluna(QStringLiteral("DATAAPROVACAO"));
            const QString publicacao = l.coluna(QStringLiteral("LEI_DATAPUBLICACAO"));
            const QString veiculo = l.coluna(QStringLiteral("LEI_VEICCOMUNICACAO"));
            if (aprovacao.isEmpty())
                motor.Log(QStringLiteral("Data da Aprovação da Lei n.º ") + numero +
                              QStringLiteral(" não informado"),
                          QStringLiteral("Configurações > 01.00 LEI > Data da LEI"), registro,
                          motor.codigo(3, ASSUNTO));
            if (publicacao.isEmpty())
                motor.Log(QStringLiteral("Data da Publicação da Lei n.º ") + numero +
                              QStringLiteral(" não informado"),
                          QStringLiteral("Configurações > 01.00 LEI > Data da Publicação"), registro,
                          motor.codigo(4, ASSUNTO));
            if (veiculo.isEmpty())
                motor.Log(QStringLiteral("Veiculo de Comunicação n.º ") + numero +
                              QStringLiteral(" não informado"),
                          QStringLiteral("Configurações > 01.00 LEI > Local da Publicação"), registro,
                          motor.codigo(5, ASSUNTO));

            const QString pdf = CodigosAplic::nomeArquivoPDF(QStringLiteral("LEI_"), ctx.parametros().ano(),
                                                             ctx.parametros().mes(), registro);
            CodigosAplic::avisarPDFAusente(motor, pdf,
                                           QStringLiteral("Arquivo ") + ctx.motor().caminhoExibido(pdf) +
                                               QStringLiteral(" referente a Lei n.º   ") + numero +
                                               QStringLiteral(" não encontrado"),
                                           QString());

            // A nature that is not a number is the law's error, not the run's: the row goes without it.
            if (const auto natureza = naturezaNumerica(l.coluna(QStringLiteral("LEI_NATUREZA"))))
                l.definir(QStringLiteral("LEI_Natureza"), *natureza);
            else
                motor.Log(QStringLiteral("Natureza da Lei n.º ") + numero + QStringLiteral(" inválida"),
                          QStringLiteral("Configurações > 01.00 LEI > Natureza da Lei"), registro,
                          motor.codigo(6, ASSUNTO));

            l.data(QStringLiteral("LEI_DataAprovacao"), aprovacao);
            l.texto(QStringLiteral("LEI_NomeArqPDF"), pdf, 20);
            l.data(QStringLiteral("LEI_DataPublicacao"), publicacao);
            l.texto(QStringLiteral("LEI_VeicComunicacao"), veiculo, 255);
        }
        l.texto(QStringLiteral("LEI_Altera"), l.coluna(QStringLiteral("LEI_ALTERA")), 1);
    };

    // A planning load without any law of the year is an error of the file.
    const auto fim = [&](LinhaArquivo &l) {
        if (planejamento && l.consulta().vazia())
            motor.Log(
                QStringLiteral("Não existe nenhum cadastro de LEI com natureza \"05\", \"06\" ou \"07\" em "
                               "seus Registros, verifique!"),
                QStringLiteral("Configurações > 01.00 LEI > Campo data de Cadastro. Precisa estar no "
                               "exercicio atual."),
                0, motor.codigo(2, ASSUNTO));
    };
    motor.gerarArquivo({QStringLiteral("LEI.XML"), QStringLiteral("Lei")}, consulta, linha, fim);
}

void geradorLEI_ALTERADA(ContextoGeracao &ctx)
{
    MotorGeracao &motor = ctx.motor();
    const auto consulta = [&] {
        const FragmentoSQL periodo =
            cargaPlanejamento(ctx)
                ? FragmentoSQL{QStringLiteral(
                      " AND EXTRACT(YEAR FROM A.DATACADASTRO) = (SELECT CADCLI.MEXER FROM CADCLI)")}
                : FragmentoSQL{
                      QStringLiteral(
                          " AND EXTRACT(MONTH FROM A.DATACADASTRO) = ? "
                          "  AND EXTRACT(YEAR FROM A.DATACADASTRO) = (SELECT CADCLI.MEXER FROM CADCLI)"),
                      {mesCarga(ctx)}};
        // The altered law must be registered too: an altering law without it gives no row. The register
        // has no key (each entity registers its laws, a law may be there once per nature), so the altered
        // law is looked for, not joined: one row per altering law, however often the altered one is there.
        return QStringLiteral("SELECT A.EMPRESA, A.LEI_NUMEROALT AS LEI_NUMERO, A.LEI_ANOALT AS ANOLEI, "
                              "A.LEI_NUMERO AS LEI_NUMEROALTERA, A.LEI_ANO AS ANOLEIALTERA, "
                              "A.LEI_TIPOALTERA AS LEI_TIPO "
                              "FROM TCEMT_LEI A "
                              "WHERE A.LEI_ALTERA = 'S' AND EXISTS (SELECT 1 FROM TCEMT_LEI B "
                              "  WHERE B.LEI_NUMERO = A.LEI_NUMEROALT and B.lei_ano = A.lei_anoalt)") +
               periodo + ctx.daEntidade(QStringLiteral("A.EMPRESA"));
    };
    motor.gerarArquivo(
        {QStringLiteral("LEI_ALTERADA.XML"), QStringLiteral("Lei_Altera")}, consulta, [](LinhaArquivo &l) {
            l.acrescentar();
            l.texto(QStringLiteral("Lei_Numero"),
                    numeroLei(l.coluna(QStringLiteral("LEI_NUMERO")), l.coluna(QStringLiteral("ANOLEI"))),
                    10);
            l.texto(QStringLiteral("Lei_NumeroAltera"),
                    numeroLei(l.coluna(QStringLiteral("LEI_NUMEROALTERA")),
                              l.coluna(QStringLiteral("ANOLEIALTERA"))),
                    10);
            l.texto(QStringLiteral("Lei_Tipo"), l.coluna(QStringLiteral("LEI_TIPO")), 1);
        });
}

void registrarGeradoresLeis(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    dados.definirCampos(
        QStringLiteral("Lei"),
        {campoTexto(QStringLiteral("LEI_Numero"), 10), campoTexto(QStringLiteral("LEI_EsferaOrigem"), 1),
         campoInteiro(QStringLiteral("LEI_Natureza")), campoTexto(QStringLiteral("LEI_DataAprovacao"), 10),
         campoTexto(QStringLiteral("LEI_Altera"), 1), campoTexto(QStringLiteral("LEI_NomeArqPDF"), 20),
         campoTexto(QStringLiteral("LEI_DataPublicacao"), 10),
         campoTexto(QStringLiteral("LEI_VeicComunicacao"), 255)});
    dados.definirCampos(QStringLiteral("Lei_Altera"), {campoTexto(QStringLiteral("Lei_Numero"), 10),
                                                       campoTexto(QStringLiteral("Lei_NumeroAltera"), 10),
                                                       campoTexto(QStringLiteral("Lei_Tipo"), 1)});
    registro.registrarGerador(QStringLiteral("LEI"), geradorLEI);
    registro.registrarGerador(QStringLiteral("LEI_ALTERADA"), geradorLEI_ALTERADA);
}
