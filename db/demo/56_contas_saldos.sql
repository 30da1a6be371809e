-- Plano do Tribunal com os níveis de cada conta, a receita de ressarcimento de janeiro e uma consignação
-- com o balancete de dezembro, para que MOVIMENTO_CONTA_CONTABIL_TCEMT.XML (planejamento, carga inicial e
-- janeiro), RECEITA_RESSARCIMENTO.XML e CONSIGNACAO.XML da carga mensal de janeiro da prefeitura (entidade
-- 1) saiam não vazios e sem ocorrências (o ressarcimento com o PDF RR_201701_00000.PDF na pasta da carga).
-- SALDO_CONTA_CONTABIL_TCEMT.XML não sai em janeiro; de fevereiro em diante o plano completo deixa calcular
-- o balancete. UG_RECEITA.XML vem do fundo de 96_unidade_gestora.sql.
-- Lido pelos testes (banco modelo) e pela instalação de demonstração do run.sh.

-- A consignação do INSS (conta extraorçamentária) e a conta de ressarcimento.
INSERT INTO CONPLA_TCE (BALCO, TAG, ESPECIFIC) VALUES ('218810101', NULL, 'CONSIGNAÇÕES - RGPS');
INSERT INTO CONPLA_TCE (BALCO, TAG, ESPECIFIC) VALUES ('419210601', NULL, 'RESSARCIMENTO DE DESPESAS');
INSERT INTO EXTRA (BALCO_TCE) VALUES ('218810101');

-- As contas ancestrais (níveis de 1, 2, 3, 5 e 7 dígitos significativos) de cada conta do plano.
INSERT INTO CONPLA_TCE (BALCO)
SELECT DISTINCT X.CODIGO FROM (
    SELECT RPAD(SUBSTRING(BALCO FROM 1 FOR 1), 9, '0') AS CODIGO FROM CONPLA_TCE UNION
    SELECT RPAD(SUBSTRING(BALCO FROM 1 FOR 2), 9, '0') FROM CONPLA_TCE UNION
    SELECT RPAD(SUBSTRING(BALCO FROM 1 FOR 3), 9, '0') FROM CONPLA_TCE UNION
    SELECT RPAD(SUBSTRING(BALCO FROM 1 FOR 5), 9, '0') FROM CONPLA_TCE UNION
    SELECT RPAD(SUBSTRING(BALCO FROM 1 FOR 7), 9, '0') FROM CONPLA_TCE) X
WHERE NOT EXISTS (SELECT 1 FROM CONPLA_TCE C WHERE C.BALCO = X.CODIGO);

UPDATE CONPLA_TCE SET TITCO = COALESCE(ESPECIFIC, 'GRUPO ' || BALCO),
    N1 = RPAD(SUBSTRING(BALCO FROM 1 FOR 1), CHAR_LENGTH(BALCO), '0'),
    N2 = RPAD(SUBSTRING(BALCO FROM 1 FOR 2), CHAR_LENGTH(BALCO), '0'),
    N3 = RPAD(SUBSTRING(BALCO FROM 1 FOR 3), CHAR_LENGTH(BALCO), '0'),
    N4 = RPAD(SUBSTRING(BALCO FROM 1 FOR 5), CHAR_LENGTH(BALCO), '0'),
    N5 = RPAD(SUBSTRING(BALCO FROM 1 FOR 7), CHAR_LENGTH(BALCO), '0'),
    N6 = RPAD(SUBSTRING(BALCO FROM 1 FOR 9), CHAR_LENGTH(BALCO), '0'),
    N7 = RPAD(SUBSTRING(BALCO FROM 1 FOR 11), CHAR_LENGTH(BALCO), '0'),
    N8 = BALCO;

-- Ressarcimento de despesa recebido no banco no último dia de janeiro (lançamento 5).
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, SEQ_SAGRES, DATAE, EVENTO, BALCO, IE, DEBIT, CREDI, DISCRI, BANCO,
                        AGENCIA, CONTA_XML, CONTA_TIPO)
VALUES (9, 1, 5, '2017-01-31', '01.R.01.01', '111111902', '10', 250.00, 0, 'RESSARCIMENTO DE DESPESA', '001',
        '1234', '12345-6', '1');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, SEQ_SAGRES, DATAE, EVENTO, BALCO, IE, DEBIT, CREDI, DISCRI)
VALUES (10, 1, 5, '2017-01-31', '01.R.01.01', '419210601', '10', 0, 250.00, 'RESSARCIMENTO DE DESPESA');

-- O balancete de dezembro da consignação, guardado pelo Contas.
INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL, CREDI, DEBIT, SALDO_FINAL)
VALUES (12, 1, '218810101', -1200.00, 800.00, 900.00, -1100.00);
