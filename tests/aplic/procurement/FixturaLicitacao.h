#pragma once

// Linhas das licitações para os testes dos geradores da carga de envio imediato: licitações (CADLIC) com
// valores padrão de um pregão presencial da entidade 1 enviado em 31/01/2017, itens, orçamento dos itens,
// comissões e membros, sessões e pareceres, modelos, documentos e publicações, gravadas na cópia do banco
// modelo depois de esvaziadas as tabelas que a demonstração preenche.
#include "ExecutorGerador.h"
#include "Licitacao.h"
#include "LinhasTeste.h"
#include "LoteItemLicitacao.h"
#include "PastasTeste.h"
#include "RegistroGeradores.h"
#include "TiposCarga.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <utility>

namespace fixturaLicitacao
{

using linhasTeste::Linha;
using linhasTeste::Linhas;
using linhasTeste::nulo;
using linhasTeste::sql;

// Um pregão presencial (modalidade 12) da entidade 1, processo 000012017 (chave 00000000012/2017), enviado em
// 31/01/2017.
struct Licitacao {
    int numlic = 1;
    QVariant empresa = 1;
    QString proclic = QStringLiteral("000012017");
    QVariant licit = nulo();
    QVariant especietce = QStringLiteral("12");
    QVariant especietceNro = nulo();
    QVariant numpro = nulo();
    QString envio = QStringLiteral("2017-01-31");
    QVariant datae = QStringLiteral("2017-01-10");
    QVariant discr = QStringLiteral("MATERIAL DE EXPEDIENTE");
    QVariant discr7 = QStringLiteral("Menor Preco por Item");
    QVariant dtenv = QStringLiteral("2017-01-25");
    QVariant registropreco = QStringLiteral("N");
    QVariant microempresa = 1;
    QVariant dtadj = QStringLiteral("2017-01-27");
    QVariant dtenc = QStringLiteral("2017-01-26");
    QVariant dtreal = nulo();
    int comp = 1;
    QVariant codccusto = nulo();
    QVariant carona = nulo(); // CODIF do órgão gerenciador
    QVariant especieCarona = nulo();
    QVariant ataCarona = nulo();
    QVariant proclicCarona = nulo();
    QVariant nroCarona = nulo();
};

inline Linha licitacao(const Licitacao &l)
{
    return sql(
        QStringLiteral(
            "INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC, LICIT, ESPECIETCE, ESPECIETCE_NRO, NUMPRO, "
            "DTENVIO_TCE, DATAE, DISCR, DISCR7, DTENV, REGISTROPRECO, MICROEMPRESA, DTADJ, DTENC, DTREAL, "
            "COMP, CODCCUSTO, CODIF_ORGAO_CARONA, ESPECIETCE_ORGAO_CARONA, CONTROLE_ATA_ORGAO_CARONA, "
            "PROCLIC_ORGAO_CARONA, ESPECIETCE_NRO_ORGAO_CARONA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {l.numlic,        l.empresa,      l.proclic,       l.licit,     l.especietce,    l.especietceNro,
         l.numpro,        l.envio,        l.datae,         l.discr,     l.discr7,        l.dtenv,
         l.registropreco, l.microempresa, l.dtadj,         l.dtenc,     l.dtreal,        l.comp,
         l.codccusto,     l.carona,       l.especieCarona, l.ataCarona, l.proclicCarona, l.nroCarona});
}

// Um item de licitação do material 001.001.001 da demonstração.
struct Item {
    int numlic = 1;
    int item = 1;
    QVariant itemAg = 1;
    QVariant lote = nulo();
    QString quantidade = QStringLiteral("10");
    QString unitario = QStringLiteral("2.5");
    QString total = QStringLiteral("25");
};

inline Linha item(const Item &i)
{
    return sql(QStringLiteral("INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, ITEM_AG, LOTELIC, QUAN1, VAMED1, "
                              "VATOMED1) VALUES (?, ?, '001.001.001', ?, ?, CAST(? AS NUMERIC(15,4)), "
                              "CAST(? AS NUMERIC(15,4)), CAST(? AS NUMERIC(15,2)))"),
               {i.numlic, i.item, i.itemAg, i.lote, i.quantidade, i.unitario, i.total});
}

// A ficha de um item da licitação pelo orçamento 1 da entidade 1 (ficha 61 da demonstração: 03.001.12.366.
// 0010.01003.3.3.90.39, fonte 0.1.02.000100, desdobramento 01).
inline Linhas orcamento(int numlic, const QVariant &ficha = 61)
{
    return {sql(QStringLiteral("INSERT INTO CADORC (NUMORC, EMPRESA, ID_CADORC) VALUES (1, 1, 1)")),
            sql(QStringLiteral(
                    "INSERT INTO ICADORC_FIC (ID_CADORC, ITEM, FICHA, DESDOBRO) VALUES (1, 1, ?, '01')"),
                {ficha}),
            sql(QStringLiteral("INSERT INTO CADPROLIC_DETALHE (NUMLIC, CADPRO, NUMORC, ITEMORC) VALUES (?, "
                               "'001.001.001', 1, 1)"),
                {numlic})};
}

inline Linha comissao(int codigo, const QString &portaria, const QString &data)
{
    return sql(QStringLiteral("INSERT INTO COMISSAO (CODCOMISS, PORTARIA, DATA) VALUES (?, ?, ?)"),
               {codigo, portaria, data});
}

inline Linha licitComiss(int numlic, int codigo)
{
    return sql(QStringLiteral("INSERT INTO LICITCOMISS (NUMLIC, CODCOMISS) VALUES (?, ?)"), {numlic, codigo});
}

inline Linha membro(int comissao, int codigo, const QString &cargo, const QString &cpf)
{
    return sql(QStringLiteral("INSERT INTO MEMBROS (CODCOMISS, CODIGO, CARGO, CPF, NOME) VALUES (?, ?, ?, ?, "
                              "'MEMBRO')"),
               {comissao, codigo, cargo, cpf});
}

inline Linha modelo(int codigo, const QVariant &codigoTce, const QVariant &situacao)
{
    return sql(QStringLiteral("INSERT INTO MODELO_RTF (CODIGO, TITULO, CODIGO_TCE, SITUACAOTCE) VALUES (?, "
                              "'MODELO', ?, ?)"),
               {codigo, codigoTce, situacao});
}

// Um documento de licitação (chave NUMERO 1, TIPO = o modelo, CHAVE = o código), com o arquivo guardado
// quando arquivo não é nulo.
struct Documento {
    int codigo = 1;
    int numlic = 1;
    int modelo = 101;
    QString data = QStringLiteral("2017-01-10");
    QVariant arquivo = nulo();
    QVariant extensao = QStringLiteral("PDF");
    QVariant nome = nulo();
    QVariant codif = nulo();
};

inline Linha documento(const Documento &d)
{
    return sql(
        QStringLiteral("INSERT INTO DOCUMENTOS_RTF (CODIGO, NUMERO, NUMLIC, ID_DOC, TIPO, CHAVE, DATADOC, "
                       "ARQDIGITAL, TPARQDIGITAL, NOME_ARQDIGITAL_TCE, CODIF) VALUES (?, 1, ?, ?, ?, ?, ?, "
                       "?, ?, ?, ?)"),
        {d.codigo, d.numlic, d.codigo, d.modelo, QString::number(d.codigo), d.data,
         d.arquivo.isNull() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(d.arquivo.toByteArray()),
         d.extensao, d.nome, d.codif});
}

// A publicação codpubl da licitação, ligada ao documento (ligação de código codpubl).
inline Linhas publicacao(int codpubl, int numlic, const QString &data, int documento)
{
    return {
        sql(QStringLiteral("INSERT INTO PUBLICLIC (CODIGO, NUMLIC, DTPUB, CODPUBL, NOMPUBL) VALUES (?, ?, ?, "
                           "?, 'DIÁRIO OFICIAL')"),
            {codpubl, numlic, data, codpubl}),
        sql(QStringLiteral("INSERT INTO DOCUMENTOS_RTF_PUBLICLIC (CODIGO, ID_DOC, CODPUBL) VALUES (?, ?, ?)"),
            {codpubl, documento, codpubl})};
}

inline Linha sessao(int numlic, int sessao, const QString &data)
{
    return sql(QStringLiteral("INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO, DTREAL) VALUES (?, ?, ?)"),
               {numlic, sessao, data});
}

inline Linha parecer(int numlic, int codigo, int sessao, const QString &parecer, const QString &tipoDoc,
                     const QString &documento, const QString &nome = QStringLiteral("CARLOS ALBERTO"))
{
    return sql(QStringLiteral("INSERT INTO PARECERLIC (NUMLIC, CODPARECER, SESSAO, PARECER, PARECERRESP, "
                              "PARECERRESPTPDOC, PARECERRESPDOC) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {numlic, codigo, sessao, parecer, nome, tipoDoc, documento});
}

inline Linha parametroCompras(const QVariant &agrupacao)
{
    return sql(QStringLiteral("INSERT INTO PARAMCOPRAS (ID, AGRUPACAO) VALUES (1, ?)"), {agrupacao});
}

// The judging criterion of a whole-price tender.
inline const QString GLOBAL = QStringLiteral("Menor Preco Global");

// The lots and items files, as parents run before a file that depends on them.
inline const std::pair<QString, std::function<void(ContextoGeracao &)>> LOTES{
    QStringLiteral("PROC_LICIT_LOTE.XML"), PROC_LICIT_LOTE};
inline const std::pair<QString, std::function<void(ContextoGeracao &)>> ITENS{
    QStringLiteral("ITEM_PROC_LICIT.XML"), ITEM_PROC_LICIT};

// Esvazia as tabelas das licitações da cópia e grava as linhas.
inline bool preparar(ExecutorGerador &e, const Linhas &linhas)
{
    return linhasTeste::gravar(e,
                               {"DOCUMENTOS_RTF_PUBLICLIC", "DOCUMENTOS_RTF", "MODELO_RTF", "PUBLICLIC",
                                "MEMBROS", "LICITCOMISS", "COMISSAO", "PARECERLIC", "CADLIC_SESSAO",
                                "CADPROLIC_DETALHE", "ICADORC_FIC", "CADORC", "CADPROLIC", "PROLIC",
                                "CADLICITACAO", "CADLIC", "PARAMCOPRAS", "CENTROCUSTO", "PR_SEQGERENCIA"},
                               linhas);
}

// A carga de envio imediato de 31/01/2017 da entidade 1, com os layouts e geradores do grupo declarados no
// executor (pelo tempo de vida do objeto) e as tabelas do Tribunal na pasta de referência.
class Geradores
{
  public:
    explicit Geradores(ExecutorGerador &e)
    {
        registrarGeradoresLicitacao(e.dados(), m_registro);
        for (const QFileInfo &i :
             QDir(aplicFonte("/db/referencia")).entryInfoList(QDir::Files))
            QFile::copy(i.absoluteFilePath(), e.pastaReferencia() + i.fileName());
        ContextoGeracao &c = e.contexto();
        definirCarga(
            c, {.tipo = CargaEnvioImediato, .mes = QStringLiteral("01"), .dataEnvio = QDate(2017, 1, 31)});
    }

  private:
    RegistroGeradores m_registro;
};

// A advertência de um filho cujo pai não tem a chave procurada.
inline QString semPai(int registro, const QString &arquivo, const QString &pai, const QString &campos,
                      const QString &valores)
{
    return QStringLiteral(
               "ADVERTENCIA|%1|Advertência de Integridade Referencial - Lançamento feito no XML \"%2\" "
               "não encontrado no XML Pai \"%3\". Campos: \"%4\" - Resultado Procurado: \"%5\"|Esta é "
               "uma ocorrencia de verificação da existencia do registro em outras tabelas. Se houver "
               "problemas de envio referente a este registro, verificar tais registros nos arquivos "
               "sendo enviado ou ja enviado.")
        .arg(registro)
        .arg(arquivo, pai, campos, valores);
}

} // namespace fixturaLicitacao
