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
