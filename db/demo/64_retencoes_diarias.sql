-- Retenções de janeiro de 2017 da prefeitura (entidade 1), para que os arquivos das retenções
-- (DESCONTO_LIQUIDADO, DESCONTO_LIQUIDADO_PAGO, ANULACAO_ESTORNO_DESC_LIQUIDAD, ANULACAO_ESTORNO_DESC_LIQ_PAGO)
-- saiam não vazios e sem ocorrências na carga mensal: o ISS retido (ficha de receita extraorçamentária 6,
-- tipo de desconto 07) no pagamento por cheque da liquidação 1 do empenho 101, com o seu lançamento de
-- receita na conta do Banco do Brasil; a parte da retenção estornada pela anulação parcial da liquidação 1
-- (sub-registro 7 a nomeia); a retenção devolvida pela anulação do pagamento em dinheiro (sub-registro 6, ordem
-- 6203), que o sub-registro 8 nomeia, com o seu lançamento no caixa. Lido pelos testes (banco modelo) e pela
-- instalação de demonstração.

INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (6101, 3, 6, 45.00);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, CONTA, HISTO, VAREC, PKEMP, NUMSUB)
VALUES (6401, 6, '2017-01-18', '6201', 'ISS RETIDO NO PAGAMENTO DO EMPENHO 101', 45.00, 6101, 3);

INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (6101, 2, 6, -8.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DATAE) VALUES (6101, 7, 2, '2017-01-20');

INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (6101, 6, 6203);
INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (6101, 6, 6, -2.50);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, NUMSUBA, DATAE) VALUES (6101, 8, 4, 6, '2017-01-30');
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, CONTA, HISTO, VAREC, PKEMP, NUMSUB)
VALUES (6402, 6, '2017-01-30', '1001', 'ESTORNO DO ISS RETIDO NO PAGAMENTO ANULADO', -2.50, 6101, 8);

-- Diárias de janeiro de 2017 da prefeitura, para que os arquivos das diárias (SOLICITACAO, DIARIA,
-- ANULACAO_ESTORNO_DIARIA, PRESTACAO_CONTAS_DIARIA) saiam não vazios e sem ocorrências na carga mensal: o
-- empenho 401 de diárias (3.3.90.14) ao servidor 301 (matrícula 4567, cargo 4110.10 criado pela lei 350),
-- pago em 16/01, com a viagem a Cuiabá de 10 a 12/01, a devolução de uma diária não utilizada (valor anulado
-- do empenho) e a prestação de contas da viagem.
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, EMPRESA, DATAE, TPEM, VADEM, CODIF, CATEC, CATEGORIA, GRUPO, MODALIDADE,
    ELEMENTO, DESDOBRO, PRODU, LICIT, DTPAG, ANULA)
VALUES (6401, 401, 50, 1, '2017-01-09', 'OR', 600.00, 301, '3.3.90.14', '3', '3', '90', '14', '00',
    'DIÁRIAS PARA PARTICIPAÇÃO EM CURSO DE CONTABILIDADE PÚBLICA NA CAPITAL', 'DISPENSA', '2017-01-16', 150.00);
INSERT INTO TCMCE_DIARIA (PKEMP, NUMSUB, CPF, MATRICULA, TIPO_IDENTIF, DT_SAIDA, DT_CHEGADA, VLR_TOTAL, QTD,
    TIPODIARIA, NATUREZADIARIA, CARGO_CODIGO, DATADOCUMENTODIARIA, CARGOLEICRIACAO, CIDADE, MOTIVO)
VALUES (6401, 1, '111.444.777-35', '4567', '1', '2017-01-10', '2017-01-12', 450.00, 2.5, '1 - DENTRO DO ESTADO',
    '01 - CURSO', '4110.10', '2017-01-09', 'LEI 350', 'CUIABÁ', 'PARTICIPAÇÃO EM CURSO DE CONTABILIDADE PÚBLICA');
INSERT INTO TCMCE_DIARIA (PKEMP, NUMSUB, CPF, MATRICULA, TIPO_IDENTIF, DT_SAIDA, DT_CHEGADA, VLR_TOTAL, QTD,
    TIPODIARIA, NATUREZADIARIA, CARGO_CODIGO, DATADOCUMENTODIARIA, CARGOLEICRIACAO, CIDADE, MOTIVO)
VALUES (6401, 2, '111.444.777-35', '4567', '1', '2017-01-10', '2017-01-12', -150.00, 1, '1 - DENTRO DO ESTADO',
    '01 - CURSO', '4110.10', '2017-01-09', 'LEI 350', 'CUIABÁ', 'DEVOLUÇÃO DE UMA DIÁRIA NÃO UTILIZADA');
INSERT INTO DESPESAD (PKEMP, NUMSUB, DTPRESTACAO, TOTALPRESTACAO, TIPO) VALUES (6401, 1, '2017-01-20', 450.00, 'D');
