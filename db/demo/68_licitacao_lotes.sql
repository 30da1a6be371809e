-- A licitação 5 da prefeitura (entidade 1), pregão presencial de material de limpeza julgado pelo menor
-- preço global, por lote, fracassada (nenhuma proposta aceitável) e enviada ao Tribunal na carga de envio
-- imediato de 31/01/2017 com a licitação 1: um lote de dois itens, o aviso de abertura publicado (com o
-- arquivo guardado), a comissão da portaria 007 e uma sessão. Os arquivos de lotes, itens e dos seus
-- cancelamentos saem não vazios e sem ocorrências. Lido pelos testes (banco modelo) e pela instalação de
-- demonstração.

INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC, LICIT, DATAE, DTPUB, DTHOM, COMP, DTENVIO_TCE, ESPECIETCE, CODCCUSTO,
                    DISCR, DISCR7, DTENV, REGISTROPRECO, MICROEMPRESA, DTENC)
VALUES (5, 1, '000052017', 'Aquisição de material de limpeza', '2017-01-06 00:00:00', '2017-01-06 00:00:00', NULL,
        6, '2017-01-31', '12', 1, 'AQUISIÇÃO DE MATERIAL DE LIMPEZA PARA AS ESCOLAS MUNICIPAIS',
        'Menor Preco Global', '2017-01-20', 'N', 0, '2017-01-20');
INSERT INTO CADLICITACAO (NUMLIC, LICITACAO) VALUES (5, 'PP 005/2017-SAD');
INSERT INTO LICITCOMISS (NUMLIC, CODCOMISS) VALUES (5, 1);
INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO, DTREAL) VALUES (5, 1, '2017-01-20');

INSERT INTO CADLOTELIC (NUMLIC, LOTELIC, DESCR, MICROEMPRESA) VALUES (5, '1', 'LOTE 1 - MATERIAL DE LIMPEZA E PAPELARIA', 'N');
INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, FICHA, QUAN1, ITEM_AG, LOTELIC, VAMED1, VATOMED1, ELEMENTO, DESDOBRO,
                       SUBDESDOBRO, MICROEMPRESA)
VALUES (5, 1, '001.001.001', 10, 200, 1, '1', 2.4, 480.00, '30', '16', '01', 'N');
INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, FICHA, QUAN1, ITEM_AG, LOTELIC, VAMED1, VATOMED1, ELEMENTO, DESDOBRO,
                       SUBDESDOBRO, MICROEMPRESA)
VALUES (5, 2, '001.001.002', 10, 20, 2, '1', 23.5, 470.00, '30', '16', '01', 'N');

-- O aviso de abertura, publicado no dia seguinte ao edital.
INSERT INTO PUBLICLIC (CODIGO, NUMLIC, DTPUB, HORPUB, SITUACAOTCE, CODPUBL, NOMPUBL)
VALUES (7, 5, '2017-01-06', '08:00', 1, 7, 'DIÁRIO OFICIAL DE CONTAS');
INSERT INTO DOCUMENTOS_RTF (CODIGO, NUMERO, DESCRICAO, NUMLIC, ID_DOC, TIPO, CHAVE, DATADOC, ARQDIGITAL, TPARQDIGITAL)
VALUES (104, 1, 'AVISO DE LICITAÇÃO 005/2017', 5, 104, 1, '5', '2017-01-06', '%PDF-1.4 aviso de licitação 5', 'PDF');
INSERT INTO DOCUMENTOS_RTF_PUBLICLIC (CODIGO, ID_DOC, CODPUBL) VALUES (3, 104, 7);

-- Carga mensal de janeiro de 2017: a lei 812/2016 da prefeitura fixa a tabela de limites 001, e a
-- distribuidora (fornecedor 300) foi suspensa em 16/01/2017 por um ano pelo contrato 12/2016 (tipo 1),
-- com o documento da sanção que o usuário põe na pasta da carga.
UPDATE TCEMT_LEI SET LIMLIC_COD = '001' WHERE EMPRESA = 1 AND LEI_NUMERO = 812 AND LEI_ANO = 2016;
INSERT INTO CADPENALIDADE (CODIGO, CODIGOTCE) VALUES (1, '01');
INSERT INTO CADPENALIDADE (CODIGO, CODIGOTCE) VALUES (2, '03');
INSERT INTO DESFOR_BLOQUEIOHIS (CODIGO, CODIF, CODPENALIDADE, ORIGEM_SANCAO, NUM_SANCAO, ANO_SANCAO, TIP_SANCAO,
                                DATA_BLOQ, DATA_BLOQ_FIM)
VALUES (1, 300, 2, '1', '12', '2016', '1', '2017-01-16', '2018-01-15');
