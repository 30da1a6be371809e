#include "Contratado.h"

#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "DocumentosContrato.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"
#include "TiposCarga.h"

#include <QSet>

using namespace TiposRet;

namespace
{

const QString MENU_CONTRATOS = QStringLiteral("Módulo Contas > Cadastros Auxiliares > 12 - Contratos");
const QString MENU_CERTIDAO =
    QStringLiteral("Módulo Contas > Cadastros Auxiliares > 3 - Fornecedores > Certidão "
                   "de Registro Cadastral do Fornecedor");

// The contracts signed in the month of the exercise or with an amendment registered in it.
const QString CONTRATOS_DO_MES = QStringLiteral(
    "((EXTRACT(MONTH FROM CT.DTASSI) = ? AND EXTRACT(YEAR FROM CT.DTASSI) = (SELECT CADCLI.MEXER FROM "
    "CADCLI)) OR "
    "(EXTRACT(MONTH FROM CAD.DATAINSC) = ? AND EXTRACT(YEAR FROM CAD.DATAINSC) = (SELECT CADCLI.MEXER FROM "
    "CADCLI)))");


// The select items every contractor row starts with.
const QString CONTRATO_DA_LINHA =
    QStringLiteral("SELECT DISTINCT CT.EMPRESA, CT.CODIGO AS CONT_NUMERO, CT.ANO AS CONT_ANO, ");
const QString CONTRATADO_DA_LINHA =
    QStringLiteral(" CAST(CT.TIPOCO AS INTEGER) AS CONT_TIPO, CT.CODIF, B.INSMF AS CG_IDENTIFICACAO");
const QString JUNCOES = QStringLiteral(" FROM CONTRATOS CT INNER JOIN DESFOR B ON B.CODIF = CT.CODIF ");
const QString ADITAMENTOS =
    QStringLiteral(" LEFT JOIN CONTRATOSADITAMENTO CAD ON CAD.CONTRATO = CT.CODIGO WHERE ");

void erro(MotorGeracao &m, int numero, const QString &descricao, const QString &resolver,
          const QString &assunto, bool advertencia = false)
{
    m.ctx().Advertencia = advertencia;
    m.Log(descricao, resolver, m.registroAtual(), m.codigo(numero, assunto));
    m.ctx().Advertencia = false;
}

// The row's contract numbers (VarContNumero, VarContNumAdit) and the contractor's punctuated CPF or CNPJ.
QString numerosDaLinha(MotorGeracao &m)
{
    TabelaMemoria &g = m.CdsGeral();
    const QString identificacao = MascaraCnpjCpfCei(g.texto(QStringLiteral("CG_IDENTIFICACAO")));
    m.VerificaCONT_NumAditivo(g.texto(QStringLiteral("CONT_NATUREZA")), true);
    return identificacao;
}

QString deContratado(const TabelaMemoria &g)
{
    return QStringLiteral("do Contratado (Código: ") + g.texto(QStringLiteral("CODIF")) + QLatin1Char(')');
}

} // namespace

void CONTRATADO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    c.ArqXML = QStringLiteral("CONTRATADO.XML");
    c.VarChavePrimaria.clear();
    if (!m.CRIAR_ARQ())
        return;
    TabelaMemoria &t = m.dados().recriar(QStringLiteral("Contratado"));
    const FragmentoSQL cont = m.PreparaSQL_CONT_NUMADITIVO();
    const bool inicial = DocumentosContrato::selecaoInicial(m);
    m.SQL(CONTRATO_DA_LINHA + cont.texto + CONTRATADO_DA_LINHA + JUNCOES + ADITAMENTOS +
              (inicial ? DocumentosContrato::contratosAnterioresVigentes() : CONTRATOS_DO_MES) + QStringLiteral(" ORDER BY 2"),
          true, cont.parametros + (inicial ? QVariantList{} : QVariantList{c.Mes.toInt(), c.Mes.toInt()}));

    TabelaMemoria &g = m.CdsGeral();
    while (!g.fim()) {
        const QString identificacao = numerosDaLinha(m);
        const QString tipo = g.texto(QStringLiteral("CONT_TIPO"));
        if (tipo.isEmpty())
            erro(m, 1,
                 QStringLiteral("Tipo do Contrato n.º ") + c.VarContNumero +
                     QStringLiteral(" não pode ser vazio"),
                 MENU_CONTRATOS, QStringLiteral("Tipo do Contrato"));
        if (identificacao.isEmpty())
            erro(m, 2, QStringLiteral("CPF/CNPJ ") + deContratado(g) + QStringLiteral(" não pode ser vazio"),
                 MENU_CONTRATOS, QStringLiteral("CPF/CNPJ do Contratado"));
        const int r = t.acrescentar();
        t.definir(r, QStringLiteral("CONT_Numero"), m.Ret(S, c.VarContNumero, 16));
        t.definir(r, QStringLiteral("CONT_NumAditivo"), m.Ret(S, c.VarContNumAdit, 16));
        t.definir(r, QStringLiteral("CONT_Tipo"), m.Ret(I, tipo, 0).toLongLong());
        t.definir(r, QStringLiteral("CG_Identificacao"), m.Ret(S, identificacao, 20));
        m.Incrementar();
    }
    m.Fecha_arq(t.quantidade(), t);
}

void CONTRATADO_CERTIDAO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    c.ArqXML = QStringLiteral("CONTRATADO_CERTIDAO.XML");
    c.VarChavePrimaria.clear();
    if (!m.CRIAR_ARQ())
        return;
    TabelaMemoria &t = m.dados().recriar(QStringLiteral("Contratado_Certidao"));
    // The initial load: every certificate of the contractors of the contracts signed before the exercise,
    // whatever its dates; a certificate without number or type is then only a warning.
    const bool inicial = DocumentosContrato::selecaoInicial(m);
    const FragmentoSQL cont = m.PreparaSQL_CONT_NUMADITIVO();
    m.SQL(CONTRATO_DA_LINHA + cont.texto + CONTRATADO_DA_LINHA +
              QStringLiteral(", D.DOCNUMCRC AS CCERT_NUMERO, D.TIPOCERT_TCE AS TCERT_CODIGO, D.DATAEMICRC AS "
                             "CCERT_DATAEMISSAO, D.DATAFIM AS CCERT_DATAVALIDADE") +
              JUNCOES + QStringLiteral(" INNER JOIN DESFORCRC D ON D.CODIF = B.CODIF") + ADITAMENTOS +
              (inicial
                   ? QStringLiteral("EXTRACT(YEAR FROM CT.DTASSI) < (SELECT CADCLI.MEXER FROM CADCLI)")
                   : QStringLiteral("EXTRACT(MONTH FROM D.DATA_TCE) = ? AND EXTRACT(YEAR FROM D.DATA_TCE) = "
                                    "(SELECT CADCLI.MEXER FROM CADCLI) AND ") +
                         CONTRATOS_DO_MES) +
              QStringLiteral(" ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12"),
          true,
          cont.parametros +
              (inicial ? QVariantList{} : QVariantList{c.Mes.toInt(), c.Mes.toInt(), c.Mes.toInt()}));

    const QString assuntoCertidao = QStringLiteral("Certidão do Contratado");
    QSet<QString> chaves; // the five key fields of the rows already in the file
    TabelaMemoria &g = m.CdsGeral();
    while (!g.fim()) {
        const QString identificacao = numerosDaLinha(m);
        const QString de = deContratado(g);
        const QString numero = g.texto(QStringLiteral("CCERT_NUMERO"));
        const QString tipoCertidao = g.texto(QStringLiteral("TCERT_CODIGO"));
        const QString tipo = g.texto(QStringLiteral("CONT_TIPO"));
        const QString emissao = g.texto(QStringLiteral("CCERT_DATAEMISSAO"));
        const QString validade = g.texto(QStringLiteral("CCERT_DATAVALIDADE"));
        if (numero.isEmpty())
            erro(m, 1, QStringLiteral("O Código da Certidão ") + de + QStringLiteral(" não pode ser vazio"),
                 MENU_CONTRATOS, assuntoCertidao, inicial);
        if (identificacao.isEmpty())
            erro(m, 2, QStringLiteral("CPF/CNPJ ") + de + QStringLiteral(" não pode ser vazio"),
                 MENU_CONTRATOS, assuntoCertidao);
        if (tipoCertidao.isEmpty())
            erro(m, 3, QStringLiteral("Tipo de Certidão ") + de + QStringLiteral(" não pode ser vazio"),
                 MENU_CERTIDAO, assuntoCertidao, inicial);
        if (tipo.isEmpty())
            erro(m, 4,
                 QStringLiteral("Tipo do Contrato n.º ") + c.VarContNumero +
                     QStringLiteral(" não pode ser vazio"),
                 MENU_CONTRATOS, assuntoCertidao);
        if (emissao.isEmpty())
            erro(m, 5,
                 QStringLiteral("Data da Emissão da Certidão ") + de + QStringLiteral(" não pode ser vazio"),
                 MENU_CERTIDAO, assuntoCertidao);
        if (validade.isEmpty())
            erro(m, 6, QStringLiteral("Data de Validade ") + de + QStringLiteral(" não pode ser vazio"),
                 MENU_CERTIDAO, assuntoCertidao);
        // Compared as dates: a text that is no date is the row's error, not the run's end.
        if (!emissao.isEmpty() && !validade.isEmpty()) {
            const auto dataEmissao =
                m.dataOuErro(emissao, QStringLiteral("CCERT_DataEmissao"), MENU_CERTIDAO);
            const auto dataValidade =
                m.dataOuErro(validade, QStringLiteral("CCERT_DataValidade"), MENU_CERTIDAO);
            if (dataEmissao && dataValidade && *dataValidade < *dataEmissao)
                erro(m, 7,
                     QStringLiteral("A Data de Validade \"") + validade +
                         QStringLiteral("\" não pode ser Menor qua a Data de Emissão \"") + emissao +
                         QStringLiteral("\" ") + de,
                     MENU_CERTIDAO, assuntoCertidao);
        }

        const QStringList valores{m.Ret(S, c.VarContNumero, 16), m.Ret(S, c.VarContNumAdit, 16),
                                  m.Ret(I, tipo, 0), m.Ret(S, identificacao, 20), m.Ret(S, numero, 25)};
        const QString chave = valores.join(QChar(0x1f));
        if (chaves.contains(chave)) {
            erro(m, 8,
                 QStringLiteral("Numero do Documento \"") + numero +
                     QStringLiteral("\" duplicado para o CNPJ \"") + identificacao +
                     QStringLiteral(
                         "\". Observação: O registro foi considerado somente os Numeros, portanto "
                         "procure o Código parecido com o citado ignorando letras e outros caracteres. "
                         "(Contratado: ") +
                     g.texto(QStringLiteral("CODIF")) + QLatin1Char(')'),
                 MENU_CERTIDAO, assuntoCertidao, true);
        } else {
            chaves.insert(chave);
            const int r = t.acrescentar();
            t.definir(r, QStringLiteral("CONT_Numero"), valores.at(0));
            t.definir(r, QStringLiteral("CONT_NumAditivo"), valores.at(1));
            t.definir(r, QStringLiteral("CONT_Tipo"), valores.at(2).toLongLong());
            t.definir(r, QStringLiteral("CG_Identificacao"), valores.at(3));
            t.definir(r, QStringLiteral("CCERT_Numero"), valores.at(4));
            t.definir(r, QStringLiteral("TCERT_Codigo"), m.Ret(S, tipoCertidao, 2));
            t.definir(r, QStringLiteral("CCERT_DataEmissao"), m.Ret(D, emissao, 10));
            t.definir(r, QStringLiteral("CCERT_DataValidade"), m.Ret(D, validade, 10));
        }
        m.Incrementar();
    }
    m.Fecha_arq(t.quantidade(), t);
}

void registrarGeradoresContratado(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    const QList<DefCampo> contratado{
        campoTexto(QStringLiteral("CONT_Numero"), 16), campoTexto(QStringLiteral("CONT_NumAditivo"), 16),
        campoInteiro(QStringLiteral("CONT_Tipo")), campoTexto(QStringLiteral("CG_Identificacao"), 20)};
    dados.definirCampos(QStringLiteral("Contratado"), contratado);
    dados.definirCampos(QStringLiteral("Contratado_Certidao"),
                        contratado + QList<DefCampo>{campoTexto(QStringLiteral("CCERT_Numero"), 25),
                                                     campoTexto(QStringLiteral("TCERT_Codigo"), 2),
                                                     campoTexto(QStringLiteral("CCERT_DataEmissao"), 10),
                                                     campoTexto(QStringLiteral("CCERT_DataValidade"), 10)});
    registro.registrarGerador(QStringLiteral("CONTRATADO"), CONTRATADO);
    registro.registrarGerador(QStringLiteral("CONTRATADO_CERTIDAO"), CONTRATADO_CERTIDAO);
}
