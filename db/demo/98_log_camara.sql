-- The chamber (entity 2) is the demo of the generation log: besides the faults its registers already carry
-- (laws without dates, assets without their documents, a contract without its PDF, vehicles without their
-- type), January brings a meeting of the chamber's council without its sequence number and without its
-- minutes, and an internal-control norm without its text (PDF), so that its loads show the checks a user
-- meets most. Read by the tests (template database) and by the demonstration installation of run.sh.

INSERT INTO TCEMT_CONSMUNIC (CODIGO, EMPRESA, TIPO_CONSELHO, NATUREZA, DATAINICIO, LEI_NUMERO, ANOLEI)
VALUES (3, 2, '3', '02-Consultivo', '2016-06-01', 812, '2016');
INSERT INTO TCEMT_CONSREUNIAO (EMPRESA, COD_CONSELHO, DATAREUNIAO, TIPOREUNIAO, NUMSEQUENCIAL)
VALUES (2, 3, '2017-01-24', '2-Ordinárias', NULL);

INSERT INTO TCEMT_CINORMAS (CODIGO, SADM, ASSUNTO, DATA_CADASTRO, EMPRESA)
VALUES (3, 1, 'INSTRUÇÃO NORMATIVA SCI Nº 01/2017 DA CÂMARA - ROTINAS DE COMPRAS', '2017-01-16', 2);

COMMIT;
