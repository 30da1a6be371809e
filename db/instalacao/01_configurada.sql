-- Demonstration installation only (db/instalar_demo.sh), not the tests' template: what an installation in
-- use has already filled through the configuration screens, so that a monthly load of January 2017 for
-- entity 1 passes the run's pre-checks.
-- The revenue deductions carry the court's code (screen "Configuração de Receitas").
UPDATE RECORC_DEDUCOES SET COD_TCE = '9721.01.02.00' WHERE COD_TCE IS NULL;
-- The carried-over commitments keep the classification of the year they were made (power, organ, unit:
-- the city hall's cabinet, unit 02.01, when none was kept).
UPDATE DESPES SET CODLO_ANT = COALESCE(CODLO_ANT, '0202010'), CFPRO_ANT = '04122', CATEC_ANT = COALESCE(CATEC_ANT, '3.3.90.30.99');
