-- What the annexes, the LRF portal files and the active-debt imports show on the demonstration installation
-- for January 2017 (first bimester), beyond the loads' data:
-- - the budgeted revenue of each revenue ficha (RECDIS.TOTOR) and the top-level revenue codes of RECTAB, so
--   that annex XXXI prints the budget column and its grand total;
-- - the city hall's deduction of the FPM for the FUNDEB budgeted as a ficha of its own (9.7...), for the
--   deduction files Ded_orcd.txt and Ded_rzda.txt;
-- - a health ficha of the city hall with personnel expenditure (function 10, 3.1.90.11), for the health
--   files Dso_orcd.txt and Dsa_orcd.txt;
-- - the reconciled balance (group 5 of the reconciliation) of the collection account at the end of January,
--   for annex XXVIII's "Conciliado" and the reconciliation file of the monthly loads;
-- - receipts of active debt of earlier years paid in January (IPTU, tax, and a fine of the court, non-tax),
--   so that the paid search of both debt imports (09.03 and 09.04) finds something to import.
-- Read by the tests (template database) and by the demonstration installation of run.sh.

INSERT INTO RECTAB (CODRE, NOMRE, TIPO, VALIDO) VALUES ('1000.00.00.00', 'RECEITAS CORRENTES', 'S', 'S');
INSERT INTO RECTAB (CODRE, NOMRE, TIPO, VALIDO) VALUES ('9000.00.00.00', 'DEDUÇÕES DA RECEITA', 'S', 'S');

UPDATE RECDIS SET TOTOR = 60000.00 WHERE FICHA = 1;
UPDATE RECDIS SET TOTOR = 40000.00 WHERE FICHA = 2;
UPDATE RECDIS SET TOTOR = 1250000.00 WHERE FICHA = 3;
UPDATE RECDIS SET TOTOR = 900000.00 WHERE FICHA = 4;
UPDATE RECDIS SET TOTOR = 120000.00 WHERE FICHA = 571;
UPDATE RECDIS SET TOTOR = 12000.00 WHERE FICHA = 9601;

-- The deduction for the FUNDEB of the FPM share, budgeted (RECORC) and in the execution (RECDIS).
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, TOTOR)
VALUES (9701, 1, '9721.01.02.00', 'N', '1', '1', '00', '100', -20000.00);
INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR, FONINDUSO, FONGRUPO, FONCODIGO, FONRO)
VALUES (9701, 1, '9721.01.02.00', -20000.00, '1', '1', '00', '100');

-- The health ficha: basic care, pay of the health staff, with the source of ficha 50.
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC,
    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, EXTRA, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, DOTAC)
VALUES (9702, 1, '02', '03', '01', '0301', '10', '301', '0010', '2010', '3.1.90.11.00', '3', '1', '90', '11', '00',
    'N', '0', '1', '02', '100', 30000.00);

-- The collection account reconciled at the end of January: its book balance.
INSERT INTO CONCILIA_ITEM (CONTA, DTLAN, GRUPO, CHEQN, NOME, DEBIT, CREDI, SALDO)
VALUES ('5701', '2017-01-31', '5', NULL, 'SALDO CONCILIADO EM 31/01/2017', NULL, NULL, 4100.00);

-- Active debt paid in January: the IPTU of 2015 and a fine of the court of 2016, each on a ficha of its own.
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, TOTOR)
VALUES (9703, 1, '1931.11.00.00', 'N', '1', '1', '00', '100', 20000.00);
INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR, FONINDUSO, FONGRUPO, FONCODIGO, FONRO)
VALUES (9703, 1, '1931.11.00.00', 20000.00, '1', '1', '00', '100');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, TOTOR)
VALUES (9704, 1, '1932.99.51.01', 'N', '1', '1', '00', '100', 5000.00);
INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR, FONINDUSO, FONGRUPO, FONCODIGO, FONRO)
VALUES (9704, 1, '1932.99.51.01', 5000.00, '1', '1', '00', '100');
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, CONTA, HISTO, VAREC, ANO_DIVIDA)
VALUES (9701, 9703, '2017-01-11', '5701', 'RECEBIMENTO DA DÍVIDA ATIVA DO IPTU DE 2015', 420.00, '2015');
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, CONTA, HISTO, VAREC, ANO_DIVIDA)
VALUES (9702, 9704, '2017-01-19', '5701', 'RECEBIMENTO DE MULTA DO TRIBUNAL INSCRITA EM 2016', 250.00, '2016');

COMMIT;
