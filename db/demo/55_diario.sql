-- Diário do Tribunal da prefeitura (entidade 1) em 2017, numerado e balanceado, para que o arquivo
-- LANCAMENTO_CONTABIL_DIARIO_TCE.XML saia não vazio e sem ocorrências nas peças de planejamento (previsão
-- inicial), na carga inicial (abertura) e na carga mensal de janeiro (o empenho de 30_geracao.sql e o seu
-- pagamento). Lido pelos testes (banco modelo) e pela instalação de demonstração.

-- O plano do Tribunal com a tag de conta corrente de cada conta usada: 8 destinação do recurso, 4
-- fornecedor e destinação, 1 conta bancária; sem tag, sem conta corrente.
INSERT INTO CONPLA_TCE (BALCO, TAG, ESPECIFIC) VALUES ('622110000', '8', 'CRÉDITO DISPONÍVEL');
INSERT INTO CONPLA_TCE (BALCO, TAG, ESPECIFIC) VALUES ('822110000', '8', 'DISPONIBILIDADE POR DESTINAÇÃO DE RECURSOS COMPROMETIDA');
INSERT INTO CONPLA_TCE (BALCO, TAG, ESPECIFIC) VALUES ('213110100', '4', 'FORNECEDORES E CONTAS A PAGAR NACIONAIS');
INSERT INTO CONPLA_TCE (BALCO, TAG, ESPECIFIC) VALUES ('111111902', '1', 'BANCOS CONTA MOVIMENTO');
INSERT INTO CONPLA_TCE (BALCO, TAG, ESPECIFIC) VALUES ('237110100', NULL, 'SUPERÁVITS OU DÉFICITS DO EXERCÍCIO');
INSERT INTO CONPLA_TCE (BALCO, TAG, ESPECIFIC) VALUES ('521110000', NULL, 'PREVISÃO INICIAL DA RECEITA');
INSERT INTO CONPLA_TCE (BALCO, TAG, ESPECIFIC) VALUES ('621100000', NULL, 'RECEITA A REALIZAR');

-- O empenho de janeiro (lançamento 1) com o seu histórico e a fonte de recurso da ficha.
UPDATE CONDIA_TCE SET SEQ_SAGRES = 1, DISCRI = HISTO, FONINDUSO = '1', FONGRUPO = '1', FONCODIGO = '00',
    FONRO = '100' WHERE SEQUENCIA IN (1, 2);

-- O pagamento do empenho (lançamento 2): fornecedor pessoa jurídica e a conta do Banco do Brasil.
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, SEQ_SAGRES, DATAE, EVENTO, BALCO, IE, DEBIT, CREDI, DISCRI, FORN_TIPO,
                        FORN_IDENT, FONINDUSO, FONGRUPO, FONCODIGO, FONRO)
VALUES (3, 1, 2, '2017-01-20', '01.D.04.01', '213110100', '10', 1500.00, 0, 'PAGAMENTO DO EMPENHO 1', '1',
        '11444777000161', '1', '1', '00', '100');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, SEQ_SAGRES, DATAE, EVENTO, BALCO, IE, DEBIT, CREDI, DISCRI, BANCO,
                        AGENCIA, CONTA_XML, CONTA_TIPO)
VALUES (4, 1, 2, '2017-01-20', '01.D.04.01', '111111902', '10', 0, 1500.00, 'PAGAMENTO DO EMPENHO 1', '001',
        '1234', '12345-6', '1');

-- Abertura do exercício (lançamento 3), lida pela carga inicial.
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, SEQ_SAGRES, DATAE, EVENTO, BALCO, IE, DEBIT, CREDI, DISCRI, BANCO,
                        AGENCIA, CONTA_XML, CONTA_TIPO)
VALUES (5, 1, 3, '2017-01-01', '0.A.0001', '111111902', '1', 10000.00, 0, 'SALDO DE ABERTURA', '001', '1234',
        '12345-6', '1');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, SEQ_SAGRES, DATAE, EVENTO, BALCO, IE, DEBIT, CREDI, DISCRI)
VALUES (6, 1, 3, '2017-01-01', '0.A.0001', '237110100', '1', 0, 10000.00, 'SALDO DE ABERTURA');

-- Previsão inicial da receita (lançamento 4), lida pelas peças de planejamento.
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, SEQ_SAGRES, DATAE, EVENTO, BALCO, IE, DEBIT, CREDI, DISCRI)
VALUES (7, 1, 4, '2017-01-01', '0.I.0001', '521110000', '2', 50000.00, 0, 'PREVISÃO INICIAL DA RECEITA');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, SEQ_SAGRES, DATAE, EVENTO, BALCO, IE, DEBIT, CREDI, DISCRI)
VALUES (8, 1, 4, '2017-01-01', '0.I.0001', '621100000', '2', 0, 50000.00, 'PREVISÃO INICIAL DA RECEITA');
