#pragma once

// Linhas do almoxarifado e da frota para os testes dos arquivos de estoque, de veículos, de comodato e de
// inventário: requisições e seus itens, itens dos pedidos e suas fichas, veículos, viagens da portaria e
// centros de custo, montados com valores padrão, sobre as linhas do patrimônio (FixturaPatrimonio.h). A
// cópia do banco modelo perde as linhas dessas tabelas que a demonstração grava; a ficha 9901 é da
// entidade 1, órgão 05, unidade 02, a 9902 da entidade 2, órgão 06, unidade 03; o destino 1 dos bens é da
// entidade 1 e o setor 1 se chama ALMOXARIFADO CENTRAL.
#include "FixturaPatrimonio.h"

namespace fixturaFrota
{

using fixturaPatrimonio::Linha;
using fixturaPatrimonio::Linhas;
using fixturaPatrimonio::nulo;
using fixturaPatrimonio::sql;

// Uma requisição de entrada (pedido 1) da entidade 1 em 16/01/2017.
struct Requisicao {
    QString requi = QStringLiteral("R1");
    int id = 1;
    QString num = QStringLiteral("000001");
    QVariant numped = QStringLiteral("1");
    QVariant idCadped = 1;
    QString data = QStringLiteral("2017-01-16");
    QString said = QStringLiteral("N");
    int empresa = 1;
};

inline Linha novaRequisicao(const Requisicao &r)
{
    return sql(QStringLiteral("INSERT INTO REQUI (REQUI, ID_REQUI, NUM, NUMPED, ID_CADPED, DATAE, DTLAN, SAID, EMPRESA) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {r.requi, r.id, r.num, r.numped, r.idCadped, r.data, r.data, r.said, r.empresa});
}

// O item 1 da requisição R1: papel, centro de custo 1, nada recebido nem entregue.
struct Item {
    QString requi = QStringLiteral("R1");
    int id = 1;
    int item = 1;
    QString produto = QStringLiteral("001.001.002");
    QVariant centro = 1;
    QString quan1 = QStringLiteral("0");
    QString vato1 = QStringLiteral("0");
    QString quan2 = QStringLiteral("0");
    QString vato2 = QStringLiteral("0");
    QVariant placa = nulo();
    QVariant km = nulo();
    int empresa = 1;
};

inline Linha item(const Item &i)
{
    return sql(QStringLiteral("INSERT INTO ICADREQ (REQUI, ID_REQUI, ITEM, CADPRO, CODCCUSTO, QUAN1, VATO1, QUAN2, "
                              "VATO2, PLACA, KM, EMPRESA) VALUES (?, ?, ?, ?, ?, CAST(? AS NUMERIC(15,3)), CAST(? AS "
                              "NUMERIC(15,2)), CAST(? AS NUMERIC(15,3)), CAST(? AS NUMERIC(15,2)), ?, ?, ?)"),
               {i.requi, i.id, i.item, i.produto, i.centro, i.quan1, i.vato1, i.quan2, i.vato2, i.placa, i.km,
                i.empresa});
}

// O item 1 do pedido 1 (papel, centro de custo 1) e a sua ficha 9901, elemento 30, desdobro 16, subdesdobro 01.
struct ItemPedido {
    int pedido = 1;
    int item = 1;
    QString produto = QStringLiteral("001.001.002");
    QVariant centro = 1;
    QVariant ficha = 9901;
    QVariant subdesdobro = QStringLiteral("01");
};

inline Linhas itemPedido(const ItemPedido &p)
{
    return {sql(QStringLiteral("INSERT INTO ICADPED (ID_CADPED, ITEM, CADPRO, CODCCUSTO) VALUES (?, ?, ?, ?)"),
                {p.pedido, p.item, p.produto, p.centro}),
            sql(QStringLiteral("INSERT INTO ICADPED_FIC (NUMPED, ID_CADPED, ITEM, FICHA, ELEMENTO, DESDOBRO, SUBDESDOBRO) "
                               "VALUES (?, ?, ?, ?, '30', '16', ?)"),
                {QString::number(p.pedido), p.pedido, p.item, p.ficha, p.subdesdobro})};
}

// Mais uma ficha de um item do pedido (o item dividido entre duas dotações), com o elemento dado, desdobro 16
// e subdesdobro 01.
inline Linha outraFicha(int ficha, const QString &elemento = QStringLiteral("30"), int item = 1,
                        int pedido = 1)
{
    return sql(
        QStringLiteral(
            "INSERT INTO ICADPED_FIC (NUMPED, ID_CADPED, ITEM, FICHA, ELEMENTO, DESDOBRO, SUBDESDOBRO) "
            "VALUES (?, ?, ?, ?, ?, '16', '01')"),
        {QString::number(pedido), pedido, item, ficha, elemento});
}

// A caminhonete QBA1234 do bem 1, a diesel, tipo 5 da frota, com odômetro, seguro de 105,65 pago em
// 25/01/2017.
struct Veiculo {
    QString placa = QStringLiteral("QBA1234");
    QVariant identificacao = nulo();
    QVariant bem = 1;
    QVariant combustivel = QStringLiteral("D");
    QVariant tipo = QStringLiteral("5");
    QVariant horimetro = QStringLiteral("S");
    QVariant pagamento = QStringLiteral("2017-01-25");
    QVariant valorPago = QStringLiteral("105.65");
};

inline Linha novoVeiculo(const Veiculo &v)
{
    return sql(QStringLiteral("INSERT INTO VEICULO (PLACA, IDENTIFIC_TCE, CODIGO_BEM_PAR, COMBUSTIVEL, MODELO, ANO, "
                              "RENAVAM, HORIMETRO, CONSMAX, CODIGO_TIPO_VEI, DTPAGODPVAT, VRPAGODPVAT) VALUES (?, ?, ?, "
                              "?, 'CAMINHONETE 4X4', '2017', '01122334455', ?, 9.5, ?, ?, CAST(? AS NUMERIC(15,2)))"),
               {v.placa, v.identificacao, v.bem, v.combustivel, v.horimetro, v.tipo, v.pagamento, v.valorPago});
}

inline Linha centroCusto(int codigo, int empresa, const QVariant &placa)
{
    return sql(QStringLiteral("INSERT INTO CENTROCUSTO (CODCCUSTO, DESCRICAO, EMPRESA, PLACA) VALUES (?, 'CENTRO', ?, ?)"),
               {codigo, empresa, placa});
}

inline Linha viagem(const QString &placa, const QString &saida, const QVariant &inicial, const QVariant &final)
{
    return sql(QStringLiteral("INSERT INTO PORTARIA (PLACA, SAIDA, KMINI, KMFIM) VALUES (?, ?, ?, ?)"),
               {placa, saida, inicial, final});
}

// O documento de origem, a sua data e o prazo do comodato de um bem.
inline Linha termo(int bem, const QVariant &documento, const QVariant &data, const QVariant &prazo)
{
    return sql(QStringLiteral("UPDATE PT_CADPAT SET LEI_PAT = ?, DATA_LEI_PAT = ?, DTPRAZOCOM_PAT = ? WHERE CODIGO_PAT = ?"),
               {documento, data, prazo, bem});
}

// Esvazia o almoxarifado e a frota da cópia, grava as fichas e o patrimônio (FixturaPatrimonio.h) e as linhas.
inline bool prepararFrota(ExecutorGerador &e, const Linhas &linhas)
{
    for (const char *comando : {"DELETE FROM REQUI", "DELETE FROM ICADREQ", "DELETE FROM ICADPED", "DELETE FROM ICADPED_FIC",
                                "DELETE FROM VEICULO", "DELETE FROM PORTARIA", "DELETE FROM CENTROCUSTO WHERE CODCCUSTO > 1",
                                "UPDATE CENTROCUSTO SET PLACA = NULL",
                                "INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE) VALUES (9901, 1, '05', '02')",
                                "INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE) VALUES (9902, 2, '06', '03')"})
        if (!e.executar(QString::fromLatin1(comando)))
            return false;
    return fixturaPatrimonio::preparar(
        e, Linhas{sql(QStringLiteral("UPDATE PT_CADPATD SET EMPRESA_DES = 1")),
                  sql(QStringLiteral("UPDATE PT_CADPATS SET NOSET_SET = 'ALMOXARIFADO CENTRAL'"))} +
               linhas);
}

} // namespace fixturaFrota
